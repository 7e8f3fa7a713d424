// Stands in for the viewer: writes each argument it got, NUL-terminated,
// to the file named by PG_PROBE_OUT (whole or not at all), then ends.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

int main(int argc, char** argv)
{
    const char* out = std::getenv("PG_PROBE_OUT");
    if (!out)
        return 2;
    const std::string part = std::string(out) + ".part";
    std::FILE* f = std::fopen(part.c_str(), "wb");
    if (!f)
        return 3;
    for (int i = 1; i < argc; ++i)
        std::fwrite(argv[i], 1, std::strlen(argv[i]) + 1, f);
    std::fclose(f);
    return std::rename(part.c_str(), out) == 0 ? 0 : 4;
}

// pgx: what the real-window harness and the benchmark ask of the X server.
//
//   pgx list                         every viewable client window:
//                                    id pid x y w h name (client area, root coords)
//   pgx sig X Y W H [X Y W H...]     a checksum of the screen per region
//   pgx wait [filters] [--gone] [--timeout MS]
//                                    waits until a viewable window matches (prints
//                                    it like list) or, with --gone, until none does
//   pgx launch [filters] [--timeout MS] -- CMD ARGS...
//                                    starts CMD and waits for its window to map;
//                                    prints "pid ms" (launch to map) and leaves it running,
//                                    its output going to --out FILE (else /dev/null)
//   pgx info --id WINDOW             what the window manager keeps of a client window:
//                                    id state transient-for x y w h minimise
//                                    (state normal, iconic, withdrawn or none; the frame
//                                    in root coords; minimise yes when the manager allows it)
//   pgx iconify --id WINDOW          asks the window manager to iconify it, as a client
//                                    does (a WM_CHANGE_STATE message to the root)
//   pgx close ID [ID...]             asks each window to close (WM_DELETE_WINDOW, as
//                                    the close box and a logout do), all in one burst
// filters: --name TEXT (exact, UTF-8), --pid PID, --id WINDOW, --size WxH
//
// The waits wake on X events (map, unmap, destroy, property changes) and look
// again at most every 20 ms, so they cost nothing while nothing happens.

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <fcntl.h>
#include <sys/select.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace {

struct Win {
    Window id = 0;
    long pid = -1;
    int x = 0, y = 0, w = 0, h = 0;
    std::string name;
};

struct Filter {
    std::optional<std::string> name;
    long pid = -1;
    Window id = 0;
    int w = -1, h = -1;
    bool Matches(const Win& win) const
    {
        if (id && win.id != id)
            return false;
        if (name && win.name != *name)
            return false;
        if (pid >= 0 && win.pid != pid)
            return false;
        if (w >= 0 && (win.w != w || win.h != h))
            return false;
        return true;
    }
};

Display* dpy;
Atom aNetName, aUtf8, aPid, aWmState;

// The 32-bit items of a property (XIDs, atoms, cardinals), as longs.
std::vector<long> Longs(Window w, const char* name, Atom type)
{
    Atom actual;
    int format;
    unsigned long n, after;
    unsigned char* data = nullptr;
    std::vector<long> out;
    if (XGetWindowProperty(dpy, w, XInternAtom(dpy, name, False), 0, 1024, False, type, &actual, &format, &n,
                           &after, &data) == Success
        && data && format == 32)
        out.assign(reinterpret_cast<long*>(data), reinterpret_cast<long*>(data) + n);
    if (data)
        XFree(data);
    return out;
}

// pgx info: one line of what the manager holds for a client window.
int Info(Window w)
{
    XWindowAttributes a;
    if (!XGetWindowAttributes(dpy, w, &a))
        return 1;
    const std::vector<long> state = Longs(w, "WM_STATE", AnyPropertyType);
    const char* name = "none";
    if (!state.empty())
        name = state[0] == NormalState ? "normal" : state[0] == IconicState ? "iconic" : "withdrawn";
    const std::vector<long> owner = Longs(w, "WM_TRANSIENT_FOR", XA_WINDOW);
    int x = 0, y = 0;
    Window child;
    XTranslateCoordinates(dpy, w, a.root, 0, 0, &x, &y, &child);
    std::vector<long> ext = Longs(w, "_NET_FRAME_EXTENTS", XA_CARDINAL);
    ext.resize(4, 0); // left, right, top, bottom
    const std::vector<long> actions = Longs(w, "_NET_WM_ALLOWED_ACTIONS", XA_ATOM);
    const long minimise = static_cast<long>(XInternAtom(dpy, "_NET_WM_ACTION_MINIMIZE", False));
    bool canMinimise = false;
    for (long action : actions)
        canMinimise = canMinimise || action == minimise;
    std::printf("%lu %s %lu %ld %ld %ld %ld %s\n", w, name, owner.empty() ? 0ul : static_cast<unsigned long>(owner[0]),
                x - ext[0], y - ext[2], a.width + ext[0] + ext[1], a.height + ext[2] + ext[3],
                canMinimise ? "yes" : "no");
    return 0;
}

// pgx iconify: what a client sends to have its window iconified.
int Iconify(Window w)
{
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = w;
    e.xclient.message_type = XInternAtom(dpy, "WM_CHANGE_STATE", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = IconicState;
    XSendEvent(dpy, DefaultRootWindow(dpy), False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
    XSync(dpy, False);
    return 0;
}

double NowMs()
{
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

int IgnoreErrors(Display*, XErrorEvent*) { return 0; } // windows vanish under us

std::string NameOf(Window w)
{
    Atom type;
    int format;
    unsigned long n, after;
    unsigned char* data = nullptr;
    std::string out;
    if (XGetWindowProperty(dpy, w, aNetName, 0, 1024, False, aUtf8, &type, &format, &n, &after, &data) == Success
        && data && type == aUtf8) {
        out.assign(reinterpret_cast<char*>(data), n);
        XFree(data);
        return out;
    }
    if (data)
        XFree(data);
    char* name = nullptr;
    if (XFetchName(dpy, w, &name) && name) {
        out = name;
        XFree(name);
    }
    return out;
}

bool HasProperty(Window w, Atom a)
{
    Atom type = None;
    int format;
    unsigned long n, after;
    unsigned char* data = nullptr;
    XGetWindowProperty(dpy, w, a, 0, 1, False, AnyPropertyType, &type, &format, &n, &after, &data);
    if (data)
        XFree(data);
    return type != None;
}

long PidOf(Window w)
{
    Atom type;
    int format;
    unsigned long n, after;
    unsigned char* data = nullptr;
    long pid = -1;
    if (XGetWindowProperty(dpy, w, aPid, 0, 1, False, XA_CARDINAL, &type, &format, &n, &after, &data) == Success
        && data && n == 1)
        pid = static_cast<long>(*reinterpret_cast<unsigned long*>(data));
    if (data)
        XFree(data);
    return pid;
}

// A client window is one a program made: it carries a pid or a name, or the
// window manager marked it with WM_STATE. Frames of the window manager are
// looked through.
void Collect(Window w, int depth, std::vector<Win>& out)
{
    Window root, parent, *kids = nullptr;
    unsigned int n = 0;
    if (!XQueryTree(dpy, w, &root, &parent, &kids, &n))
        return;
    for (unsigned int i = 0; i < n; ++i) {
        XWindowAttributes a;
        if (!XGetWindowAttributes(dpy, kids[i], &a) || a.map_state != IsViewable || a.c_class != InputOutput)
            continue;
        long pid = PidOf(kids[i]);
        if (pid >= 0 || HasProperty(kids[i], aWmState)) {
            Win win;
            win.id = kids[i];
            win.pid = pid;
            win.w = a.width;
            win.h = a.height;
            Window child;
            XTranslateCoordinates(dpy, kids[i], a.root, 0, 0, &win.x, &win.y, &child);
            win.name = NameOf(kids[i]);
            out.push_back(win);
        } else if (depth < 3) {
            Collect(kids[i], depth + 1, out);
        }
    }
    if (kids)
        XFree(kids);
}

std::vector<Win> Scan()
{
    std::vector<Win> out;
    Collect(DefaultRootWindow(dpy), 0, out);
    return out;
}

void Print(const Win& w)
{
    std::printf("%lu %ld %d %d %d %d %s\n", w.id, w.pid, w.x, w.y, w.w, w.h, w.name.c_str());
}

// Every window that appears gets our interest, so its maps and name changes
// wake us.
void Listen(Window w)
{
    XSelectInput(dpy, w, SubstructureNotifyMask | StructureNotifyMask | PropertyChangeMask);
}

void ListenAll(Window w, int depth)
{
    Listen(w);
    Window root, parent, *kids = nullptr;
    unsigned int n = 0;
    if (!XQueryTree(dpy, w, &root, &parent, &kids, &n))
        return;
    for (unsigned int i = 0; i < n; ++i)
        if (depth < 3)
            ListenAll(kids[i], depth + 1);
    if (kids)
        XFree(kids);
}

// Drains pending events; waits up to ms for one. True when something happened.
bool Pump(double ms)
{
    bool any = false;
    if (!XPending(dpy)) {
        int fd = ConnectionNumber(dpy);
        fd_set set;
        FD_ZERO(&set);
        FD_SET(fd, &set);
        timeval tv{0, static_cast<suseconds_t>(ms * 1000)};
        select(fd + 1, &set, nullptr, nullptr, &tv);
    }
    while (XPending(dpy)) {
        XEvent e;
        XNextEvent(dpy, &e);
        any = true;
        if (e.type == CreateNotify)
            Listen(e.xcreatewindow.window);
        else if (e.type == ReparentNotify)
            Listen(e.xreparent.window);
    }
    return any;
}

std::optional<Win> Find(const Filter& f)
{
    for (const Win& w : Scan())
        if (f.Matches(w))
            return w;
    return std::nullopt;
}

int Usage()
{
    std::fprintf(stderr, "usage: pgx list | wait [--name N] [--pid P] [--size WxH] [--gone] [--timeout MS]"
                         " | launch [filters] [--timeout MS] -- CMD... | info --id W | iconify --id W | close ID...\n");
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
        return Usage();
    std::string mode = argv[1];
    Filter f;
    bool gone = false;
    std::string out = "/dev/null";
    double timeout = 10000;
    int cmd = -1;
    for (int i = 2; i < argc && mode != "sig" && mode != "close"; ++i) {
        std::string a = argv[i];
        auto next = [&]() -> const char* { return i + 1 < argc ? argv[++i] : ""; };
        if (a == "--name")
            f.name = next();
        else if (a == "--pid")
            f.pid = std::atol(next());
        else if (a == "--id")
            f.id = std::strtoul(next(), nullptr, 0);
        else if (a == "--size")
            std::sscanf(next(), "%dx%d", &f.w, &f.h);
        else if (a == "--out")
            out = next();
        else if (a == "--gone")
            gone = true;
        else if (a == "--timeout")
            timeout = std::atof(next());
        else if (a == "--") {
            cmd = i + 1;
            break;
        } else
            return Usage();
    }
    dpy = XOpenDisplay(nullptr);
    if (!dpy) {
        std::fprintf(stderr, "pgx: cannot open display\n");
        return 2;
    }
    XSetErrorHandler(IgnoreErrors);
    aNetName = XInternAtom(dpy, "_NET_WM_NAME", False);
    aUtf8 = XInternAtom(dpy, "UTF8_STRING", False);
    aPid = XInternAtom(dpy, "_NET_WM_PID", False);
    aWmState = XInternAtom(dpy, "WM_STATE", False);

    if (mode == "sig") {
        // pgx sig X Y W H [X Y W H...]: one checksum of the screen's pixels per region.
        for (int i = 2; i + 3 < argc; i += 4) {
            int x = std::atoi(argv[i]), y = std::atoi(argv[i + 1]);
            unsigned w = std::strtoul(argv[i + 2], nullptr, 10), h = std::strtoul(argv[i + 3], nullptr, 10);
            XImage* img = XGetImage(dpy, DefaultRootWindow(dpy), x, y, w, h, AllPlanes, ZPixmap);
            if (!img) {
                std::printf("none\n");
                continue;
            }
            unsigned long long hash = 1469598103934665603ull;
            for (unsigned yy = 0; yy < h; ++yy)
                for (unsigned xx = 0; xx < w; ++xx) {
                    unsigned long px = XGetPixel(img, xx, yy) & 0xffffff;
                    hash = (hash ^ px) * 1099511628211ull;
                }
            XDestroyImage(img);
            std::printf("%016llx\n", hash);
        }
        return 0;
    }
    if (mode == "info" && f.id)
        return Info(f.id);
    if (mode == "iconify" && f.id)
        return Iconify(f.id);
    if (mode == "close") {
        // One flush for all: the program reads them as one batch, as at a
        // logout. The sync waits until the server has passed them on, which
        // it need not do for a client that has already gone.
        const Atom protocols = XInternAtom(dpy, "WM_PROTOCOLS", False);
        const Atom del = XInternAtom(dpy, "WM_DELETE_WINDOW", False);
        for (int i = 2; i < argc; ++i) {
            XEvent e{};
            e.xclient.type = ClientMessage;
            e.xclient.window = std::strtoul(argv[i], nullptr, 0);
            e.xclient.message_type = protocols;
            e.xclient.format = 32;
            e.xclient.data.l[0] = static_cast<long>(del);
            e.xclient.data.l[1] = CurrentTime;
            XSendEvent(dpy, e.xclient.window, False, NoEventMask, &e);
        }
        XSync(dpy, False);
        return 0;
    }
    if (mode == "list") {
        for (const Win& w : Scan())
            Print(w);
        return 0;
    }
    if (mode == "wait") {
        ListenAll(DefaultRootWindow(dpy), 0);
        XSync(dpy, False);
        double end = NowMs() + timeout;
        for (;;) {
            auto w = Find(f);
            if (!gone && w) {
                Print(*w);
                return 0;
            }
            if (gone && !w)
                return 0;
            double left = end - NowMs();
            if (left <= 0)
                return 1;
            Pump(left < 20 ? left : 20);
        }
    }
    if (mode == "launch" && cmd > 0 && cmd < argc) {
        ListenAll(DefaultRootWindow(dpy), 0);
        XSync(dpy, False);
        double t0 = NowMs();
        pid_t pid = fork();
        if (pid == 0) {
            close(ConnectionNumber(dpy));
            // The program outlives us: it must not hold our output open.
            int null = open(out.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
            if (null >= 0) {
                dup2(null, 1);
                dup2(null, 2);
                close(null);
            }
            execvp(argv[cmd], argv + cmd);
            _exit(127);
        }
        double end = t0 + timeout;
        for (;;) {
            // Look only when the server told us something: the moment of the
            // event that made the window viewable is the figure.
            bool woke = Pump(5);
            double at = NowMs();
            if (woke) {
                auto w = Find(f);
                if (w) {
                    std::printf("%d %.1f\n", pid, at - t0);
                    return 0;
                }
            }
            int status;
            if (waitpid(pid, &status, WNOHANG) == pid) {
                std::fprintf(stderr, "pgx: program ended before its window mapped\n");
                return 1;
            }
            if (at > end) {
                std::printf("%d -1\n", pid);
                return 1;
            }
        }
    }
    return Usage();
}

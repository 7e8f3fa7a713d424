// Makes every picture, the hit sound, the icon, the version block and the
// tune, in their fixed formats:
//   pg_assetgen <resource folder> <path of m01.mid> [<icon folder>]
// The resource folder receives res/<TYPE>/<n> and forms/<form>/<name>.

#include "Art.h"
#include "Formats.h"
#include "Palette.h"
#include "Sound.h"
#include "Tune.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSaveFile>
#include <QBuffer>

#include <cstdio>
#include <exception>
#include <stdexcept>
#include <algorithm>

namespace {

// Checks the size before touching the disk, so a wrong result never replaces a good file. A
// negative expected value skips the check.
void Write(const QString& path, const QByteArray& bytes, qsizetype expected = -1)
{
    if (expected >= 0 && bytes.size() != expected)
        throw std::runtime_error(QStringLiteral("%1: %2 bytes, want %3")
                                     .arg(path).arg(bytes.size()).arg(expected)
                                     .toStdString());
    // The result is not tested here: if the folder cannot be made, opening the file below fails
    // and throws.
    QDir().mkpath(QFileInfo(path).absolutePath());
    // Leave an unchanged file alone so that nothing downstream rebuilds.
    QFile old(path);
    if (old.open(QIODevice::ReadOnly) && old.readAll() == bytes)
        return;
    // Windows will not replace a file that is still open, so the reading handle must go first.
    old.close();
    // QSaveFile writes to a temporary file and renames it on commit, so a failure part way leaves
    // the old file whole.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw std::runtime_error(("cannot write " + path).toStdString());
}

// The 32 x 32, 16-colour icon image: colours from the art, the mask from its alpha.
QByteArray IconImage()
{
    const QImage art = gen::IconArt(32);
    QImage clear(32, 32, QImage::Format_RGB32);
    QImage flat(32, 32, QImage::Format_RGB32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            const QRgb c = art.pixel(x, y);
            const bool transparent = qAlpha(c) < 128;
            // White marks the transparent pixels and black the kept ones. The colour image is
            // black wherever this is white, following the icon convention in which such pixels
            // leave the background unchanged.
            clear.setPixel(x, y, transparent ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
            // Straight colour of what stays; edges were drawn over a dark outline.
            const int a = std::max(1, qAlpha(c));
            flat.setPixel(x, y, transparent ? qRgb(0, 0, 0)
                                            : qRgb(qRed(c) * 255 / a, qGreen(c) * 255 / a,
                                                   qBlue(c) * 255 / a));
        }
    return gen::IconImage4(gen::Quantise(flat, 16, false), clear);
}

// Writes everything in a fixed order. The first failure throws and ends the run, leaving the files
// already written in place.
void Run(const QString& out, const QString& tune, const QString& icons)
{
    const QString res = out + QStringLiteral("/res/");
    const QString forms = out + QStringLiteral("/forms/");

    // The sizes given for the resources are exact, so a change in a drawing or encoder that alters
    // one stops the run. The files under forms carry no such check.
    Write(res + "BITMAP/101", gen::Dib24(gen::Portrait(101)), 12328);
    Write(res + "BITMAP/102", gen::Dib24(gen::Portrait(102)), 12328);
    Write(res + "BITMAP/103", gen::Dib24(gen::Portrait(103)), 12328);
    Write(res + "BITMAP/201", gen::Dib24(gen::GatePicture(gen::Gate::Hover)), 18280);
    Write(res + "BITMAP/202", gen::Dib24(gen::GatePicture(gen::Gate::Pressed)), 18280);
    // 4376 samples at 22050 Hz last about a fifth of a second; at one byte each they leave 56 of
    // the 4432 bytes for the wrapping.
    Write(res + "CUSTOM/101", gen::Wave8(gen::Gunshot(4376, 22050), 22050), 4432);

    const QByteArray icon = IconImage();
    // 744 bytes are a 40-byte header, 16 palette entries of 4, 512 bytes of 4-bit pixels and a
    // 128-byte mask.
    Write(res + "ICON/30001", icon, 744);
    // The number passed here must match the name the icon was written under, since the group
    // refers to it by that number.
    Write(res + "GROUP_ICON/1", gen::GroupIcon(icon, 30001), 20);
    const gen::VersionStrings version{
        QStringLiteral("041104B0"),
        {{QStringLiteral("CompanyName"), QStringLiteral("Glow")},
         {QStringLiteral("FileVersion"), QStringLiteral("1.00")},
         {QStringLiteral("InternalName"), QStringLiteral("pg")},
         {QStringLiteral("LegalCopyright"), QStringLiteral("(C) 2026 Glow")},
         {QStringLiteral("OriginalFilename"), QStringLiteral("pierglow")},
         {QStringLiteral("ProductName"), QStringLiteral("PIERGLOW")},
         {QStringLiteral("ProductVersion"), QStringLiteral("1.00")}}};
    // 1041 is 0x0411 and 1200 is 0x04B0, the two halves of the key 041104B0 above; change them
    // together.
    Write(res + "VERSION/1", gen::VersionBlock(version, 1041, 1200), 572);

    Write(forms + "frmMain/background.bmp", gen::Bmp24(gen::MainBackground()));
    Write(forms + "frmMain/icon.ico", gen::IcoFile(icon));
    for (int i = 0; i < 4; ++i)
        Write(forms + QStringLiteral("frmMain/Image%1.bmp").arg(i + 1), gen::Bmp24(gen::ItemIcon(i)));
    Write(forms + "frmMain/imgGate.bmp", gen::Bmp24(gen::GatePicture(gen::Gate::Rest)));
    for (int i = 0; i < 9; ++i)
        Write(forms + QStringLiteral("frmMain/imgOrg%1.bmp").arg(i), gen::Bmp24(gen::WindowFrame(i)));
    Write(forms + "frmMes/background.bmp", gen::Bmp24(gen::MessageBackground()));
    Write(forms + "frmMes/Picture1.bmp", gen::Bmp24(gen::Portrait(0)));
    Write(forms + "frmOver/background.bmp", gen::Bmp24(gen::ResultBackground()));
    Write(forms + "frmTitle/background.bmp", gen::Bmp8(gen::Quantise(gen::TitlePicture(), 256, true)));
    Write(forms + "frmAbout/Image1.bmp", gen::Bmp24(gen::AboutPicture()));

    Write(tune, gen::BarTune());

    if (!icons.isEmpty())
        for (int size : {32, 48, 64, 128, 256}) {
            // The 32-pixel PNG is decoded from the 16-colour icon so that the two match; the
            // larger sizes are drawn by IconArt at their own size.
            QByteArray png;
            QBuffer buffer(&png);
            buffer.open(QIODevice::WriteOnly);
            (size == 32 ? QImage(QImage::fromData(gen::IcoFile(icon), "ICO")) : gen::IconArt(size))
                .save(&buffer, "PNG");
            Write(QStringLiteral("%1/%2x%2/pierglow.png").arg(icons).arg(size), png);
        }
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s <resource folder> <m01.mid path> [<icon folder>]\n", argv[0]);
        return 2;
    }
    try {
        // Without a third argument the icon folder is an empty string, which Run takes as a
        // request for no PNGs.
        Run(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]),
            argc > 3 ? QString::fromLocal8Bit(argv[3]) : QString());
    } catch (const std::exception& e) {
        // Exit code 1 means a failed run and 2 a wrong command line, so a build step can stop on
        // either.
        std::fprintf(stderr, "pg_assetgen: %s\n", e.what());
        return 1;
    }
    return 0;
}

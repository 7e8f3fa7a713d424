/*
 * Maps the design font names to a list of substitutes and builds fonts in pixel sizes. The
 * substitutions are application-wide and work by family name, so DesignFont needs no knowledge of
 * them.
 */
#include "platform/Fonts.h"

#include <QStringList>

#include <cmath>

namespace pg {

void InstallFontSubstitutions()
{
    const QStringList gothic{QStringLiteral("IPAGothic"), QStringLiteral("IPAゴシック"),
                             QStringLiteral("Noto Sans Mono CJK JP"), QStringLiteral("VL Gothic")};
    const QStringList pgothic{QStringLiteral("IPAPGothic"), QStringLiteral("IPA Pゴシック"),
                              QStringLiteral("Noto Sans CJK JP"), QStringLiteral("VL PGothic")};
    // Qt tries the substitutes in list order. Full-width and ASCII spellings are separate family
    // names, so each needs its own entry.
    QFont::insertSubstitutions(kGothic, gothic);
    QFont::insertSubstitutions(QStringLiteral("MS Gothic"), gothic);
    QFont::insertSubstitutions(kPGothic, pgothic);
    QFont::insertSubstitutions(QStringLiteral("MS PGothic"), pgothic);
}

QFont DesignFont(const QString& family, double points, bool bold)
{
    QFont font(family);
    // Rounds to whole pixels: 11 points give 14.67 and become 15.
    font.setPixelSize(static_cast<int>(std::lround(points * 96.0 / 72.0)));
    font.setBold(bold);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

} // namespace pg

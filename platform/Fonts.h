#pragma once
// The windows ask for their fonts by the names they were designed with;
// here those names are mapped to installed Japanese fonts of the same
// metrics, and sizes become pixel sizes so the fixed layouts hold.

#include <QFont>
#include <QString>

namespace pg {

inline const QString kGothic = QStringLiteral(u"ＭＳ ゴシック");
inline const QString kPGothic = QStringLiteral(u"ＭＳ Ｐゴシック");

// Once, before any window is built.
void InstallFontSubstitutions();

// points at 96 dpi: 8.25 -> 11 px, 12 -> 16, 14.25 -> 19, 18 -> 24.
QFont DesignFont(const QString& family, double points, bool bold);

} // namespace pg

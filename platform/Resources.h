#pragma once
// The program's resource table, compiled in, looked up by type and number,
// and the pictures stored with each window.
//
// Resource table entries live at  :/res/<TYPE>/<number>  with TYPE one of
// BITMAP (a DIB: BMP without its 14-byte file header), CUSTOM, ICON,
// GROUP_ICON, VERSION. Stored pictures live at  :/forms/<form>/<name>
// (complete BMP files, the window icon an .ico file).

#include <QByteArray>
#include <QImage>
#include <QPixmap>
#include <QString>

namespace pg {

// Raw bytes of a resource of the named type ("CUSTOM", "BITMAP", ...);
// empty when there is none.
QByteArray LoadResData(int id, const char* type);

// A bitmap resource as a picture; a null pixmap when there is none.
QPixmap LoadResPicture(int id);

// A device-independent bitmap (40-byte information header, rows, no file
// header) as an image; a null image when the bytes are not one.
QImage DibToImage(const QByteArray& dib);

// A picture stored with a window, e.g. StoredPicture("frmMain", "background.bmp").
QPixmap StoredPicture(const char* form, const char* name);
QString StoredPicturePath(const char* form, const char* name);

} // namespace pg

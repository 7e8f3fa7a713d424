/*
 * Sets up the shared frame, backdrop, key filter and placement of small dialogs, and writes the
 * X11 window properties that Qt's flags leave out. The constructor fixes size and flags; showEvent
 * later writes the native properties and centres once more before the base class handles the
 * event. A key press goes through eventFilter to PreviewKey first, and the focused control gets it
 * only if PreviewKey declines. The X11 helpers do nothing when there is no X11 connection, so
 * callers need not check the platform.
 */
#include "dialogs/ToolDialog.h"

#include "platform/Fonts.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace pg {

ToolDialog::ToolDialog(QSize client, Frame frame) : QDialog(nullptr), frame_(frame)
{
    // A closed dialog deletes itself, so build it with new and use no pointer to it once exec()
    // has returned.
    setAttribute(Qt::WA_DeleteOnClose);
    // A tool window is transient and kept off the taskbar; without the
    // customize hint the manager would add minimise and maximise boxes.
    Qt::WindowFlags flags = Qt::Tool | Qt::CustomizeWindowHint;
    if (frame == Frame::ToolWindow)
        flags |= Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
    setWindowFlags(flags);
    setFixedSize(client);

    // Auto-fill paints the Window colour, so a subclass changes the backdrop by replacing that
    // colour, as frmTitle does.
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::black);
    setPalette(pal);
    setAutoFillBackground(true);

    // A first estimate, as there is no native window yet to ask for its frame; showEvent repeats
    // it.
    CentreOnScreen(this);
}

void ToolDialog::SetBackgroundPicture(const QPixmap& picture)
{
    background_ = picture;
    update();
}

void ToolDialog::InstallKeyPreview()
{
    installEventFilter(this);
    for (QWidget* child : findChildren<QWidget*>())
        child->installEventFilter(this);
}

bool ToolDialog::PreviewKey(QKeyEvent*)
{
    return false;
}

// Returning true ends delivery, so a consumed key reaches neither the control nor keyPressEvent. A
// key the control ignores travels up to its parents and passes the filter again, so PreviewKey may
// see one press more than once and should change nothing when it declines.
bool ToolDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress)
        return PreviewKey(static_cast<QKeyEvent*>(event));
    return QDialog::eventFilter(watched, event);
}

void ToolDialog::keyPressEvent(QKeyEvent* event)
{
    // QDialog would reject, and so close, on Esc. PreviewKey runs earlier, so a subclass can still
    // close on Esc there, as frmMes does.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void ToolDialog::paintEvent(QPaintEvent* event)
{
    QDialog::paintEvent(event);
    if (!background_.isNull()) {
        QPainter painter(this);
        painter.drawPixmap(0, 0, background_);
    }
}

void ToolDialog::showEvent(QShowEvent* event)
{
    // Sent before the window is mapped, so the manager sees the state and
    // the place from the start.
    SkipTaskbar(this);
    if (windowTitle().isEmpty())
        ClearNativeTitle(this);
    if (frame_ == Frame::BorderOnly)
        BorderOnlyFrame(this);
    CentreOnScreen(this);
    QDialog::showEvent(event);
}

QPushButton* MakeOkButton(QWidget* parent, const QRect& geometry)
{
    // The parent owns the button and the caller connects its click. As the default it also answers
    // Enter from other controls, unless PreviewKey takes the key first.
    auto* button = new QPushButton(QStringLiteral("OK"), parent);
    button->setGeometry(geometry);
    button->setFont(DesignFont(kGothic, 14.25, true));
    button->setDefault(true);
    return button;
}

void UseButtonTextColour(QLabel* label)
{
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, pal.color(QPalette::ButtonText));
    label->setPalette(pal);
}

void CentreOnScreen(QWidget* window)
{
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // Centre the whole window, frame included. A window that is not yet
    // mapped under a manager has no frame of its own yet; the frame of
    // another visible window of ours stands in for it.
    QMargins frame;
    if (QWindow* handle = window->windowHandle())
        frame = handle->frameMargins();
    // Only a window with a title bar borrows a frame, the one with the tallest top among the
    // visible windows; a border-only window would be shifted by a title bar it lacks.
    if (frame.isNull() && window->windowFlags().testFlag(Qt::WindowTitleHint)) {
        for (QWindow* other : QGuiApplication::topLevelWindows())
            if (other->isVisible() && other != window->windowHandle()
                && other->frameMargins().top() > frame.top())
                frame = other->frameMargins();
    }
    // The available area leaves out panels and need not start at 0. With y 30, height 1050 and an
    // outer height of 250 the top goes to 30 + (1050 - 250) / 2 = 430. move() places the frame's
    // corner, so the frame has to be part of outer.
    const QRect area = screen->availableGeometry();
    const QSize outer = window->size().grownBy(frame);
    window->move(area.x() + (area.width() - outer.width()) / 2,
                 area.y() + (area.height() - outer.height()) / 2);
}

namespace {

xcb_atom_t Atom(xcb_connection_t* c, const char* name)
{
    // The 0 asks the server to create the atom if it is new. This waits for the answer, which is
    // allocated with malloc and must be freed here; a failed request gives XCB_ATOM_NONE, which
    // callers test.
    xcb_intern_atom_reply_t* reply =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(strlen(name)), name), nullptr);
    if (!reply)
        return XCB_ATOM_NONE;
    const xcb_atom_t atom = reply->atom;
    free(reply);
    return atom;
}

xcb_connection_t* X11Connection()
{
    // Null on platforms other than X11. The connection belongs to Qt and must not be closed here.
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

} // namespace

void ClearNativeTitle(QWidget* window)
{
    xcb_connection_t* c = X11Connection();
    if (!c)
        return;
    const auto win = static_cast<xcb_window_t>(window->winId());
    const xcb_atom_t utf8 = Atom(c, "UTF8_STRING");
    const xcb_atom_t netName = Atom(c, "_NET_WM_NAME");
    // Window managers prefer the UTF-8 name and fall back on WM_NAME, so both are emptied.
    if (utf8 != XCB_ATOM_NONE && netName != XCB_ATOM_NONE)
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, win, netName, utf8, 8, 0, "");
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, win, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8, 0, "");
    xcb_flush(c);
}

void BorderOnlyFrame(QWidget* window)
{
    xcb_connection_t* c = X11Connection();
    if (!c)
        return;
    const xcb_atom_t hints = Atom(c, "_MOTIF_WM_HINTS");
    if (hints == XCB_ATOM_NONE)
        return;
    // flags, functions, decorations, input mode, status: decorations
    // given, and of them only the border.
    constexpr uint32_t kDecorationsGiven = 1u << 1;
    constexpr uint32_t kBorder = 1u << 1;
    // Only the decorations flag is set, so the zeros in the other fields do not count as settings.
    // The element count passed below must match this array.
    const uint32_t value[5] = {kDecorationsGiven, 0, kBorder, 0, 0};
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(window->winId()),
                        hints, hints, 32, 5, value);
    xcb_flush(c);
}

void SkipTaskbar(QWidget* window)
{
    xcb_connection_t* c = X11Connection();
    if (!c)
        return;
    const auto win = static_cast<xcb_window_t>(window->winId());
    const xcb_atom_t state = Atom(c, "_NET_WM_STATE");
    const xcb_atom_t skip = Atom(c, "_NET_WM_STATE_SKIP_TASKBAR");
    if (state == XCB_ATOM_NONE || skip == XCB_ATOM_NONE)
        return;

    // Keep whatever states are already set on the window.
    std::vector<xcb_atom_t> states;
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        c, xcb_get_property(c, 0, win, state, XCB_ATOM_ATOM, 0, 1024), nullptr);
    if (reply) {
        // An absent property answers with format 0 and leaves the list empty. The length is in
        // bytes: 8 bytes are two atoms.
        if (reply->format == 32) {
            const auto* begin = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply));
            states.assign(begin, begin + xcb_get_property_value_length(reply) / 4);
        }
        free(reply);
    }
    if (std::find(states.begin(), states.end(), skip) != states.end())
        return;
    states.push_back(skip);
    // A direct write works only before mapping; a mapped window has to ask the manager through a
    // client message instead.
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, win, state, XCB_ATOM_ATOM, 32,
                        uint32_t(states.size()), states.data());
    xcb_flush(c);
}

} // namespace pg

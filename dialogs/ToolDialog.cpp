/*
 * Builds a fixed-size dialog and, at each show, sets through raw X11 properties what Qt's flags
 * alone do not give. The constructor settles flags, size and palette; showEvent then adds the
 * owner and the native hints, just before mapping. Key presses reach PreviewKey through the event
 * filter, ahead of the control they were meant for. The X11 helpers return without effect when
 * there is no connection.
 */
#include "dialogs/ToolDialog.h"

#include "platform/Fonts.h"
#include "platform/ScreenCentre.h"
#include "platform/X11.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMainWindow>
#include <QPainter>
#include <QPushButton>
#include <QWindow>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace pg {
namespace {

// The game's one modeless window, owner of every modal one.
QWindow* GameWindow()
{
    // windowHandle() is null until a widget has a native window; before the game window has one,
    // the result is null and showEvent sets no owner.
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (qobject_cast<QMainWindow*>(widget) && widget->windowHandle())
            return widget->windowHandle();
    return nullptr;
}

} // namespace

ToolDialog::ToolDialog(QSize client, Frame frame) : QDialog(nullptr), frame_(frame)
{
    // Closing deletes the dialog, so create it with new and keep no pointer to it past the close.
    setAttribute(Qt::WA_DeleteOnClose);
    // A tool window is transient and kept off the taskbar; without the
    // customize hint the manager would add minimise and maximise boxes.
    Qt::WindowFlags flags = Qt::Tool | Qt::CustomizeWindowHint;
    if (frame == Frame::ToolWindow)
        flags |= Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
    setWindowFlags(flags);
    setFixedSize(client);

    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::black);
    setPalette(pal);
    setAutoFillBackground(true);

    CentreOnScreen(this);
}

void ToolDialog::SetBackgroundPicture(const QPixmap& picture)
{
    // A null picture is allowed: paintEvent then leaves the plain palette fill.
    background_ = picture;
    update();
}

void ToolDialog::InstallKeyPreview()
{
    // A press that a child ignores travels up to its parent and is filtered again there, so
    // PreviewKey can see the same press more than once.
    installEventFilter(this);
    for (QWidget* child : findChildren<QWidget*>())
        child->installEventFilter(this);
}

bool ToolDialog::PreviewKey(QKeyEvent*)
{
    return false;
}

bool ToolDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress)
        return PreviewKey(static_cast<QKeyEvent*>(event));
    return QDialog::eventFilter(watched, event);
}

void ToolDialog::keyPressEvent(QKeyEvent* event)
{
    // QDialog's own handler would reject the dialog on Esc; other keys still go to it, so Enter
    // can press the default button.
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
    // Transient for the game window: the manager then minimises the two
    // together and brings this one back with it.
    if (QWindow* owner = GameWindow(); owner && windowHandle())
        windowHandle()->setTransientParent(owner);
    if (windowTitle().isEmpty())
        ClearNativeTitle(this);
    if (frame_ == Frame::BorderOnly)
        BorderOnlyFrame(this);
    CentreOnScreen(this);
    QDialog::showEvent(event);
}

QPushButton* MakeOkButton(QWidget* parent, const QRect& geometry)
{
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

void ClearNativeTitle(QWidget* window)
{
    xcb_connection_t* c = X11Connection();
    if (!c)
        return;
    const auto win = static_cast<xcb_window_t>(window->winId());
    const xcb_atom_t utf8 = X11Atom(c, "UTF8_STRING");
    const xcb_atom_t netName = X11Atom(c, "_NET_WM_NAME");
    // Replacing with zero elements leaves the property present but empty. WM_NAME below is a
    // predefined atom, so it is written even when these two lookups fail.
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
    const xcb_atom_t hints = X11Atom(c, "_MOTIF_WM_HINTS");
    if (hints == XCB_ATOM_NONE)
        return;
    // flags, functions, decorations, input mode, status: decorations
    // given, and of them only the border.
    constexpr uint32_t kDecorationsGiven = 1u << 1;
    constexpr uint32_t kBorder = 1u << 1;
    // The array comes to {2, 0, 2, 0, 0}; functions stays 0 and is ignored, because its own flag
    // bit is not set.
    const uint32_t value[5] = {kDecorationsGiven, 0, kBorder, 0, 0};
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(window->winId()),
                        hints, hints, 32, 5, value);
    xcb_flush(c);
}

// Call this before the window is mapped: afterwards the window manager owns _NET_WM_STATE, and a
// change has to be requested by client message.
void SkipTaskbar(QWidget* window)
{
    xcb_connection_t* c = X11Connection();
    if (!c)
        return;
    const auto win = static_cast<xcb_window_t>(window->winId());
    const xcb_atom_t state = X11Atom(c, "_NET_WM_STATE");
    const xcb_atom_t skip = X11Atom(c, "_NET_WM_STATE_SKIP_TASKBAR");
    if (state == XCB_ATOM_NONE || skip == XCB_ATOM_NONE)
        return;

    // Keep whatever states are already set on the window.
    std::vector<xcb_atom_t> states;
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        c, xcb_get_property(c, 0, win, state, XCB_ATOM_ATOM, 0, 1024), nullptr);
    if (reply) {
        // An unset property comes back with format 0, so the list stays empty. The value length is
        // in bytes: two atoms take 8, and 8 / 4 puts the end two items on.
        if (reply->format == 32) {
            const auto* begin = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply));
            states.assign(begin, begin + xcb_get_property_value_length(reply) / 4);
        }
        // xcb allocates the reply with malloc and leaves freeing it to the caller.
        free(reply);
    }
    // If the atom is still there at a later show, nothing is written and the list gains no
    // duplicate.
    if (std::find(states.begin(), states.end(), skip) != states.end())
        return;
    states.push_back(skip);
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, win, state, XCB_ATOM_ATOM, 32,
                        uint32_t(states.size()), states.data());
    xcb_flush(c);
}

} // namespace pg

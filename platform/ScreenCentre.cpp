#include "platform/ScreenCentre.h"

#include "platform/X11.h"

#include <QElapsedTimer>
#include <QEvent>
#include <QGuiApplication>
#include <QMargins>
#include <QScreen>
#include <QThread>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <cstdlib>

namespace pg {
namespace {

bool ManagerSupports(xcb_connection_t* c, xcb_window_t root, xcb_atom_t wanted)
{
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        c, xcb_get_property(c, 0, root, X11Atom(c, "_NET_SUPPORTED"), XCB_ATOM_ATOM, 0, 4096), nullptr);
    if (!reply)
        return false;
    const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply));
    const int n = reply->format == 32 ? xcb_get_property_value_length(reply) / 4 : 0;
    const bool found = std::find(atoms, atoms + n, wanted) != atoms + n;
    free(reply);
    return found;
}

// The frame the manager says it will give a window not yet mapped: it is
// asked, and answers with a property on the window, within a moment.
QMargins AnnouncedFrame(QWidget* window)
{
    xcb_connection_t* c = X11Connection();
    if (!c || !window->testAttribute(Qt::WA_WState_Created))
        return {};
    const xcb_window_t win = static_cast<xcb_window_t>(window->winId());
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    const xcb_atom_t request = X11Atom(c, "_NET_REQUEST_FRAME_EXTENTS");
    const xcb_atom_t extents = X11Atom(c, "_NET_FRAME_EXTENTS");
    if (request == XCB_ATOM_NONE || extents == XCB_ATOM_NONE || !ManagerSupports(c, root, request))
        return {};
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = win;
    message.type = request;
    xcb_send_event(c, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(c);
    // A manager that is slow or gone costs this wait at most; the window
    // is then centred again once mapped.
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 250) {
        xcb_get_property_reply_t* reply =
            xcb_get_property_reply(c, xcb_get_property(c, 0, win, extents, XCB_ATOM_CARDINAL, 0, 4), nullptr);
        QMargins frame;
        bool answered = false;
        if (reply) {
            if (reply->format == 32 && xcb_get_property_value_length(reply) == 16) {
                // left, right, top, bottom
                const auto* v = static_cast<const uint32_t*>(xcb_get_property_value(reply));
                frame = QMargins(int(v[0]), int(v[2]), int(v[1]), int(v[3]));
                answered = true;
            }
            free(reply);
        }
        if (answered)
            return frame;
        QThread::usleep(500);
    }
    return {};
}

// The frame the window manager gives the window, or the best guess at it.
QMargins FrameOf(QWidget* window, bool* known)
{
    QMargins frame;
    if (QWindow* handle = window->windowHandle())
        frame = handle->frameMargins();
    *known = !frame.isNull();
    if (*known)
        return frame;
    // A window with a title bar gets the frame of another visible one of
    // ours; the first window, and one with no title bar, ask the manager.
    if (window->windowFlags().testFlag(Qt::WindowTitleHint))
        for (QWindow* other : QGuiApplication::topLevelWindows())
            if (other->isVisible() && other != window->windowHandle() && other->frameMargins().top() > frame.top())
                frame = other->frameMargins();
    return frame.isNull() ? AnnouncedFrame(window) : frame;
}

// Where the frame's top-left corner goes.
QPoint Centred(QWidget* window, const QMargins& frame)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return window->pos();
    const QRect area = screen->availableGeometry();
    const QSize outer = window->size().grownBy(frame);
    return {area.x() + (area.width() - outer.width()) / 2, area.y() + (area.height() - outer.height()) / 2};
}

// The client area is placed, not the frame: what a frame position asks of
// the manager depends on whether the window is made, mapped and knows its
// frame yet.
void Place(QWidget* window, const QMargins& frame)
{
    window->setGeometry(QRect(Centred(window, frame) + QPoint(frame.left(), frame.top()), window->size()));
}

// Watches a window placed on a guessed frame until the manager's own frame
// is known, then places it once more on that frame and goes.
class FrameWatch : public QObject {
public:
    FrameWatch(QWidget* window, const QMargins& guess) : QObject(window), window_(window), guess_(guess)
    {
        setObjectName(QStringLiteral("pg-frame-watch"));
        window->installEventFilter(this);
    }
    void SetGuess(const QMargins& guess) { guess_ = guess; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The manager's frame arrives with the move that reparenting causes,
        // before the first paint; activation comes after it in any case.
        if (watched == window_ && (event->type() == QEvent::Move || event->type() == QEvent::WindowActivate)) {
            const QMargins frame = window_->windowHandle() ? window_->windowHandle()->frameMargins() : QMargins();
            if (!frame.isNull()) {
                window_->removeEventFilter(this);
                if (frame != guess_)
                    Place(window_, frame);
                deleteLater();
            }
        }
        return false;
    }

private:
    QWidget* window_;
    QMargins guess_;
};

} // namespace

void CentreOnScreen(QWidget* window)
{
    bool known = false;
    const QMargins frame = FrameOf(window, &known);
    Place(window, frame);
    if (known)
        return;
    // One watch per window, however often it is centred before it maps.
    if (QObject* watch = window->findChild<QObject*>(QStringLiteral("pg-frame-watch"), Qt::FindDirectChildrenOnly))
        static_cast<FrameWatch*>(watch)->SetGuess(frame);
    else
        new FrameWatch(window, frame);
}

} // namespace pg

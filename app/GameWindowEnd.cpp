#include "app/GameWindowEnd.h"

#include "platform/Winmm.h"
#include "platform/X11.h"

#include <QCoreApplication>
#include <QEvent>
#include <QThread>

#include <unistd.h>

#include <cstdio>

namespace pg {

GameWindowEnd::GameWindowEnd(QWidget* window) : window_(window)
{
    window->installEventFilter(this);
    if (xcb_connection_t* c = X11Connection()) {
        protocols_ = X11Atom(c, "WM_PROTOCOLS");
        deleteWindow_ = X11Atom(c, "WM_DELETE_WINDOW");
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
}

// A close request to the game window counts while a modal window is open
// too, where the toolkit would drop it: a logout sends one to every window
// at once.
bool GameWindowEnd::nativeEventFilter(const QByteArray& type, void* message, qintptr*)
{
    if (type != "xcb_generic_event_t" || !window_ || deleteWindow_ == XCB_ATOM_NONE)
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7f) != XCB_CLIENT_MESSAGE)
        return false;
    const auto* client = reinterpret_cast<const xcb_client_message_event_t*>(event);
    if (client->format != 32 || client->type != protocols_ || client->data.data32[0] != deleteWindow_
        || client->window != static_cast<xcb_window_t>(window_->winId()))
        return false;
    window_->close();
    return true;
}

bool GameWindowEnd::eventFilter(QObject* watched, QEvent* event)
{
    // The window hides right after its close was accepted; a minimised
    // window hides too, but spontaneously.
    if (watched == window_ && event->type() == QEvent::Close)
        closing_ = true;
    if (watched == window_ && event->type() == QEvent::Hide && closing_ && !event->spontaneous())
        End();
    return false;
}

void GameWindowEnd::End()
{
    ended_ = true;
    // Inside a modal loop that a handler of the game window opened, what
    // follows that loop would start the round or show the next line. The
    // close handler has run: nothing more of the game may, not even the
    // teardown of windows that are all still alive. Only what the kernel
    // does not do for us is done: the sound device's last buffers and our
    // output.
    if (QThread::currentThread()->loopLevel() > 1) {
        CloseAudio();
        std::fflush(nullptr);
        ::_exit(0);
    }
    QCoreApplication::exit(0);
}

} // namespace pg

// What the tool windows tell an X window manager: no taskbar entry, a
// utility window transient for the game window, modal while shown by
// exec(), the caption (empty
// where the window has none), and for the title window a border without a
// title bar. Read back from the server, as a manager would read them.

#include "ModalWatcher.h"
#include "dialogs/ShowMessage.h"
#include "dialogs/frmAbout.h"
#include "dialogs/frmMes.h"
#include "dialogs/frmOver.h"
#include "dialogs/frmTitle.h"
#include "platform/Fonts.h"

#include <QMainWindow>
#include <QtGui/qguiapplication_platform.h>
#include <QtTest>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

namespace {

// Reads window properties back over Qt's own xcb connection and compares them with what each tool
// window should announce. Property turns a name into an atom and fetches the raw bytes, Cardinals
// splits these into 32-bit values, and HasState looks for an atom among them. Without X11 the
// connection is null; initTestCase then skips the whole class, so the other helpers use it
// unchecked.
xcb_connection_t* Connection()
{
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

// The 0 passed as only_if_exists makes the server create an unknown name, so XCB_ATOM_NONE comes
// back only if the request fails. The reply is allocated with malloc and freed here; free()
// accepts null.
xcb_atom_t Atom(const char* name)
{
    xcb_connection_t* c = Connection();
    xcb_intern_atom_reply_t* reply =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(strlen(name)), name), nullptr);
    xcb_atom_t atom = XCB_ATOM_NONE;
    if (reply)
        atom = reply->atom;
    free(reply);
    return atom;
}

QByteArray Property(QWidget* w, const char* name, bool* exists = nullptr)
{
    xcb_connection_t* c = Connection();
    // The length is counted in 4-byte units, so up to 16384 bytes are read; the first 0 leaves the
    // property in place.
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        c, xcb_get_property(c, 0, xcb_window_t(w->winId()), Atom(name), XCB_GET_PROPERTY_TYPE_ANY, 0, 4096),
        nullptr);
    QByteArray bytes;
    if (exists)
        *exists = reply && reply->type != XCB_ATOM_NONE;
    if (reply) {
        // The length is in bytes already, whatever the format.
        bytes = QByteArray(static_cast<const char*>(xcb_get_property_value(reply)),
                           xcb_get_property_value_length(reply));
        free(reply);
    }
    return bytes;
}

QList<uint32_t> Cardinals(QWidget* w, const char* name)
{
    const QByteArray bytes = Property(w, name);
    // xcb delivers 32-bit items as 4 bytes each, so 12 bytes give three values; a missing property
    // gives an empty list.
    QList<uint32_t> values(bytes.size() / 4);
    memcpy(values.data(), bytes.constData(), values.size() * 4);
    return values;
}

bool HasState(QWidget* w, const char* state)
{
    return Cardinals(w, "_NET_WM_STATE").contains(Atom(state));
}

} // namespace

class TestX11Hints : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        if (!Connection())
            QSKIP("needs an X server");
        pg::InstallFontSubstitutions();
    }

    void windows_data()
    {
        QTest::addColumn<int>("which");
        QTest::addColumn<QString>("caption");
        QTest::newRow("message") << 0 << "Message";
        QTest::newRow("result") << 1 << "";
        QTest::newRow("about") << 2 << QStringLiteral(u"バージョン情報");
        QTest::newRow("title") << 3 << "";
    }

    void windows()
    {
        QFETCH(int, which);
        QFETCH(QString, caption);
        // The game window, the program's one main window.
        QMainWindow game;
        // Shown first, because the dialogs are created without a parent and must still name this
        // window as their owner.
        game.show();
        QVERIFY(QTest::qWaitForWindowExposed(&game));
        QTimer timer;
        QPointer<QDialog> w;
        switch (which) {
        case 0: w = new frmMes; break;
        case 1: w = new frmOver; break;
        case 2: w = new frmAbout; break;
        default: w = new frmTitle(&timer, {}); break;
        }
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));

        QVERIFY(HasState(w, "_NET_WM_STATE_SKIP_TASKBAR"));
        // The list runs from most to least preferred type, so the first entry is the one that
        // counts.
        QCOMPARE(Cardinals(w, "_NET_WM_WINDOW_TYPE").value(0), Atom("_NET_WM_WINDOW_TYPE_UTILITY"));
        QCOMPARE(Cardinals(w, "WM_TRANSIENT_FOR").value(0), uint32_t(game.winId()));
        QCOMPARE(QString::fromUtf8(Property(w, "_NET_WM_NAME")), caption);
        // Japanese text does not fit Latin-1, so the older property is checked just for being
        // empty or not.
        QCOMPARE(QString::fromLatin1(Property(w, "WM_NAME")).isEmpty(), caption.isEmpty());

        // Motif hints: flags, functions, decorations.
        const QList<uint32_t> motif = Cardinals(w, "_MOTIF_WM_HINTS");
        QVERIFY(motif.size() >= 3);
        // These bits in the first word say whether the functions and decorations words are valid.
        constexpr uint32_t kFunctions = 1, kDecorations = 2;
        constexpr uint32_t kBorder = 2, kTitle = 8, kMinimise = 0x20, kMaximise = 0x40;
        constexpr uint32_t kFuncMinimise = 8, kFuncMaximise = 0x10;
        QVERIFY(motif[0] & kDecorations);
        if (which == 3) {
            // An exact match: a border and no other decoration.
            QCOMPARE(motif[2], kBorder);
        } else {
            QVERIFY(motif[2] & kTitle);
            QVERIFY(!(motif[2] & (kMinimise | kMaximise)));
            if (motif[0] & kFunctions)
                QVERIFY(!(motif[1] & (kFuncMinimise | kFuncMaximise)));
        }
        w->close();
        QTRY_VERIFY(w.isNull());
    }

    void modalWhileShown()
    {
        bool modal = false, skip = false;
        ModalWatcher watcher({[&](QWidget* w) {
            // Leaves time for the state to reach the server. The results go into locals, because a
            // failing QVERIFY here would leave the lambda before the window is closed.
            QTest::qWait(50);
            modal = HasState(w, "_NET_WM_STATE_MODAL");
            skip = HasState(w, "_NET_WM_STATE_SKIP_TASKBAR");
            w->close();
        }});
        MainModule::ShowMessage(102, QStringLiteral(u"いらっしゃい！"));
        QVERIFY(modal);
        QVERIFY(skip);
    }
};

QTEST_MAIN(TestX11Hints)
#include "test_x11_hints.moc"

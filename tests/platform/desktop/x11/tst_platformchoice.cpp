/*
 * Checks what ChoosePlatform leaves in QT_QPA_PLATFORM for a given mix of session variables. Each
 * row of choice_data gives the values to set and the one expected afterwards; choice puts them
 * into the process's real environment, makes the call and reads the variable back. As that
 * environment is shared by the whole process, init saves the variables before each row and cleanup
 * puts them back.
 */
#include <array>
#include <platform/desktop/processsetup.h>
#include <QTest>

// The platforms that Qt is to try, for each environment that decides them; in the table a null
// QByteArray stands for an unset variable.
class TestPlatformChoice : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void choice_data();
    void choice();

private:
    static constexpr std::array<const char*, 4> Variables
        = { "WAYLAND_DISPLAY", "XDG_SESSION_TYPE", "DISPLAY", "QT_QPA_PLATFORM" };
    // Runs parallel to Variables: saved[i] holds the value of Variables[i], null if it was unset.
    std::array<QByteArray, 4> saved;
};

namespace {

void setOrUnset(const char* name, const QByteArray& value)
{
    // isNull, not isEmpty, decides, so an empty value still goes to qputenv and is not taken for
    // an unset variable.
    if (value.isNull())
        qunsetenv(name);
    else
        qputenv(name, value);
}

QByteArray valueOf(const char* name)
{
    return qEnvironmentVariableIsSet(name) ? qgetenv(name) : QByteArray();
}

} // namespace

void TestPlatformChoice::init()
{
    for (std::size_t i = 0; i < Variables.size(); ++i)
        saved[i] = valueOf(Variables[i]);
}

// Runs even when a comparison in choice has failed and returned early, so a failing row does not
// pass its environment on to the next.
void TestPlatformChoice::cleanup()
{
    for (std::size_t i = 0; i < Variables.size(); ++i)
        setOrUnset(Variables[i], saved[i]);
}

void TestPlatformChoice::choice_data()
{
    QTest::addColumn<QByteArray>("waylandDisplay");
    QTest::addColumn<QByteArray>("sessionType");
    QTest::addColumn<QByteArray>("display");
    QTest::addColumn<QByteArray>("usersPlatform");
    QTest::addColumn<QByteArray>("platform");
    const QByteArray unset;
    const QByteArray x11First = "xcb;wayland";
    // The cells are spelled as QByteArray because QTest would store a bare literal as a QString,
    // which does not match the columns' type.
    QTest::newRow("Wayland session with XWayland")
        << QByteArray("wayland-0") << QByteArray("wayland") << QByteArray(":0") << unset
        << x11First;
    QTest::newRow("a Wayland display alone makes the session")
        << QByteArray("wayland-0") << unset << QByteArray(":0") << unset << x11First;
    QTest::newRow("the session type alone makes it")
        << unset << QByteArray("wayland") << QByteArray(":1") << unset << x11First;
    QTest::newRow("no X display: Qt's own choice, Wayland")
        << QByteArray("wayland-0") << QByteArray("wayland") << unset << unset << unset;
    QTest::newRow("an empty X display is none")
        << QByteArray("wayland-0") << QByteArray("wayland") << QByteArray("") << unset << unset;
    QTest::newRow("the user's platform wins")
        << QByteArray("wayland-0") << QByteArray("wayland") << QByteArray(":0")
        << QByteArray("wayland") << QByteArray("wayland");
    QTest::newRow("an empty platform, which Qt ignores, is no choice of the user's") << QByteArray(
        "wayland-0") << QByteArray("wayland") << QByteArray(":0") << QByteArray("") << x11First;
    QTest::newRow("an X11 session is left to Qt")
        << unset << QByteArray("x11") << QByteArray(":0") << unset << unset;
    QTest::newRow("no session at all") << unset << unset << unset << unset << unset;
}

void TestPlatformChoice::choice()
{
    QFETCH(QByteArray, waylandDisplay);
    QFETCH(QByteArray, sessionType);
    QFETCH(QByteArray, display);
    QFETCH(QByteArray, usersPlatform);
    QFETCH(QByteArray, platform);
    setOrUnset("WAYLAND_DISPLAY", waylandDisplay);
    setOrUnset("XDG_SESSION_TYPE", sessionType);
    setOrUnset("DISPLAY", display);
    setOrUnset("QT_QPA_PLATFORM", usersPlatform);
    ChoosePlatform();
    const QByteArray chosen = valueOf("QT_QPA_PLATFORM");
    QCOMPARE(chosen, platform);
    // QByteArray compares null and empty as equal, so this second check is what tells a variable
    // left unset from one set to an empty value.
    QCOMPARE(chosen.isNull(), platform.isNull());
}

QTEST_APPLESS_MAIN(TestPlatformChoice)
#include "tst_platformchoice.moc"

// SPDX-License-Identifier: MIT
#include <Kaldo/backends/fake/fakedevice.h>
#include <Kaldo/backends/fake/fakemanager.h>
#include <Kaldo/device.h>

#include <kaldotest.h>

#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>

using Kaldo::Device;

namespace
{
// Tests which device Device::storageAccessFromPath() finds for a path, and what it logs on the
// way. initTestCase() builds a real directory tree below a temporary root and moves the mount
// points of the fake machine into it, since a path has to exist to be looked up. The tests then
// ask for paths in that tree and compare the UDI, while a MessageCapture collects the log: silence
// for a path that exists, one warning for one that does not.
struct Message {
    QtMsgType type;
    QString category;
    QString text;
};

// At file scope because a Qt message handler is a plain function and carries no object along.
// Captures therefore share one list and must not be nested: an inner one would clear what the
// outer one had collected.
QList<Message> capturedMessages;

void captureMessage(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    // The category is turned into a QString here, so the message keeps its own text and not a
    // pointer into the context.
    capturedMessages.append({type, QLatin1String(context.category), text});
}

// Collects every message logged while it lives, instead of printing it.
class MessageCapture
{
public:
    // Clears what an earlier capture left behind, so counts start from zero.
    MessageCapture()
        : m_previous(qInstallMessageHandler(captureMessage))
    {
        capturedMessages.clear();
    }

    ~MessageCapture()
    {
        // Also reached when a failed check returns from the test early, so the previous handler is
        // back for whatever follows.
        qInstallMessageHandler(m_previous);
    }

    QList<Message> messages() const
    {
        return capturedMessages;
    }

private:
    QtMessageHandler m_previous;
};

// An empty name gives an empty UDI, which the data rows use for "no device found". The name itself
// must not be a null pointer, as its first character is read.
QString udiOf(const char *name)
{
    return name[0] ? QStringLiteral("/org/zorv/kaldo/fakehw/") + QLatin1String(name) : QString();
}
}

class TestStorageAccessFromPath : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void longestMountPath_data();
    void longestMountPath();
    void pathsThatDoNotExist_data();
    void pathsThatDoNotExist();
    void relativePathIsNotMadeAbsolute();
    void mountPathChangesAreFollowed();
    void withoutStorageAccesses();

private:
    // An empty argument gives the root without a trailing separator; "media/usb" gives the root
    // followed by "/media/usb".
    QString path(const QString &relative) const
    {
        return relative.isEmpty() ? m_root.path() : m_root.path() + QLatin1Char('/') + relative;
    }

    // Created along with the test object and removed with it, contents included.
    QTemporaryDir m_root;
};

void TestStorageAccessFromPath::initTestCase()
{
    QVERIFY(m_root.isValid());
    QDir root(m_root.path());
    // mkpath() also makes the parents, so "media/usb/photos" brings media and media/usb with it.
    // The name usb2 begins with usb on purpose, to tell a match of whole components from a match
    // of text.
    for (const char *dir : {"media/usb/photos", "media/usb/table/boot", "media/usb2/x", "slash", "cold", "twin", "other", "elsewhere"}) {
        QVERIFY(root.mkpath(QLatin1String(dir)));
    }
    QFile file(path(QStringLiteral("media/usb/photos/a.jpg")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    QVERIFY(QFile::link(path(QStringLiteral("media/usb")), path(QStringLiteral("link"))));

    qputenv("KALDO_FAKEHW", KaldoTest::testData("mounts.xml").toLocal8Bit());
    Kaldo::Backends::Fake::FakeManager *manager = KaldoTest::fakeManager();
    QVERIFY(manager);
    for (const QString &udi : manager->allDevices()) {
        Kaldo::Backends::Fake::FakeDevice *device = manager->deviceByUdi(udi);
        const QString mountPoint = device->property(QStringLiteral("mountPoint")).toString();
        // The data file cannot know the temporary root, so a leading @ stands for it:
        // "@/media/usb" becomes the root followed by "/media/usb". Other mount points, such as an
        // empty one, stay as they are.
        if (mountPoint.startsWith(QLatin1Char('@'))) {
            QVERIFY(device->setProperty(QStringLiteral("mountPoint"), QString(m_root.path() + mountPoint.mid(1))));
        }
    }
}

void TestStorageAccessFromPath::longestMountPath_data()
{
    QTest::addColumn<QString>("relative");
    QTest::addColumn<QString>("udi");

    QTest::newRow("the mount directory itself") << QStringLiteral("media/usb") << udiOf("volume_usb");
    QTest::newRow("the mount directory with a separator") << QStringLiteral("media/usb/") << udiOf("volume_usb");
    QTest::newRow("a file below it") << QStringLiteral("media/usb/photos/a.jpg") << udiOf("volume_usb");
    QTest::newRow("the shorter mount") << QStringLiteral("media") << udiOf("access_media");
    // As text the path begins with the mount path media/usb, but the next character is a 2 and no
    // separator, so the shorter mount media wins.
    QTest::newRow("only whole path components") << QStringLiteral("media/usb2/x") << udiOf("access_media");
    QTest::newRow("below a partition table") << QStringLiteral("media/usb/table/boot") << udiOf("volume_usb");
    QTest::newRow("same mount path twice: the first listed") << QStringLiteral("twin") << udiOf("twin_a");
    QTest::newRow("mounted or not") << QStringLiteral("cold") << udiOf("access_unmounted");
    QTest::newRow("mount path written with a separator") << QStringLiteral("slash") << udiOf("access_slash");
    // The mount path media/usb is no prefix of this text, while media is, although both spellings
    // lead to the same directory.
    QTest::newRow("compared as text, not made canonical") << QStringLiteral("media/./usb/photos") << udiOf("access_media");
    QTest::newRow("symbolic links not followed") << QStringLiteral("link/photos") << udiOf("");
    QTest::newRow("volume of unknown usage") << QStringLiteral("other") << udiOf("");
    // The access with an empty mount path does not claim what no mount holds.
    QTest::newRow("outside every mount") << QStringLiteral("elsewhere") << udiOf("");
    // The root lies above the mounts and below none.
    QTest::newRow("the temporary directory") << QString() << udiOf("");
}

// An empty udi in the row means that an invalid device is expected. Finding nothing is no reason
// for a warning as long as the path exists.
void TestStorageAccessFromPath::longestMountPath()
{
    QFETCH(QString, relative);
    QFETCH(QString, udi);

    MessageCapture capture;
    const Device device = Device::storageAccessFromPath(path(relative));
    QCOMPARE(device.udi(), udi);
    QCOMPARE(device.isValid(), !udi.isEmpty());
    QCOMPARE(capture.messages().count(), 0);
}

// Rows hold the full path, unlike those of longestMountPath_data(), because the empty and the
// relative one must reach the lookup unchanged.
void TestStorageAccessFromPath::pathsThatDoNotExist_data()
{
    QTest::addColumn<QString>("path");

    // Would match the USB volume as text.
    QTest::newRow("missing below a mount") << path(QStringLiteral("media/usb/missing"));
    QTest::newRow("empty") << QString();
    QTest::newRow("relative") << QStringLiteral("no/such/place");
    // A single name of 5000 characters, more than common file systems allow; the failed lookup
    // must look like any missing file.
    QTest::newRow("very long") << path(QString(5000, QLatin1Char('a')));
    // Here the length comes from depth: 2000 components of one letter each, 4000 characters with
    // their separators.
    QTest::newRow("very long and deep") << path(QStringLiteral("media/usb/") + QStringLiteral("d/").repeated(2000));
    // Cut off at the NUL, this would be media/usb, which exists and has a device.
    QTest::newRow("with a NUL character") << path(QStringLiteral("media/usb")) + QChar(0) + QStringLiteral("x");
    // Would show up in the warning if the text were escaped or used as a format string.
    QTest::newRow("with quotes and a percent sign") << path(QStringLiteral("media/usb/\"50%\" off"));
}

void TestStorageAccessFromPath::pathsThatDoNotExist()
{
    QFETCH(QString, path);

    MessageCapture capture;
    const Device device = Device::storageAccessFromPath(path);
    QVERIFY(!device.isValid());
    QVERIFY(device.udi().isEmpty());

    const QList<Message> messages = capture.messages();
    QCOMPARE(messages.count(), 1);
    QCOMPARE(messages.at(0).type, QtWarningMsg);
    QCOMPARE(messages.at(0).category, QStringLiteral("vx.kaldo.frontend.devicemanager"));
    // The path is expected between the quotes exactly as given, with its own quotes, percent sign
    // or NUL.
    QCOMPARE(messages.at(0).text, QStringLiteral("Couldn't get StorageAccess for \"") + path + QStringLiteral("\" - File doesn't exist"));
}

void TestStorageAccessFromPath::relativePathIsNotMadeAbsolute()
{
    const QString previous = QDir::currentPath();
    QVERIFY(QDir::setCurrent(path(QStringLiteral("media"))));

    MessageCapture capture;
    // It exists, resolved against the current directory, but as text it lies below no mount.
    const Device device = Device::storageAccessFromPath(QStringLiteral("usb/photos"));
    // Goes back before the result is checked, so that a failed check does not leave later tests in
    // another directory.
    QVERIFY(QDir::setCurrent(previous));
    QVERIFY(device.udi().isEmpty());
    QCOMPARE(capture.messages().count(), 0);
}

void TestStorageAccessFromPath::mountPathChangesAreFollowed()
{
    Kaldo::Backends::Fake::FakeDevice *twinB = KaldoTest::fakeDevice(udiOf("twin_b"));
    // Nothing claims this directory until now, as the row "outside every mount" shows, so a hit
    // must come from the new mount point and not from a remembered one.
    QVERIFY(twinB->setProperty(QStringLiteral("mountPoint"), path(QStringLiteral("elsewhere"))));
    QCOMPARE(Device::storageAccessFromPath(path(QStringLiteral("elsewhere"))).udi(), udiOf("twin_b"));
    // Moves the device back, which must free the directory again.
    QVERIFY(twinB->setProperty(QStringLiteral("mountPoint"), path(QStringLiteral("twin"))));
    QVERIFY(Device::storageAccessFromPath(path(QStringLiteral("elsewhere"))).udi().isEmpty());
}

void TestStorageAccessFromPath::withoutStorageAccesses()
{
    const QString existing = path(QStringLiteral("media/usb"));
    // Start values that the checks at the end reject: if the function below never ran, the text
    // would not be empty and -1 would not be 0.
    QString udi = QStringLiteral("not asked");
    int messageCount = -1;
    KaldoTest::runWithMachine(QString(), [&] {
        // Lives inside the function, so messages logged while the machine is set up or put away
        // are not counted.
        MessageCapture capture;
        udi = Device::storageAccessFromPath(existing).udi();
        messageCount = capture.messages().count();
    });
    QVERIFY(udi.isEmpty());
    QCOMPARE(messageCount, 0);
}

QTEST_GUILESS_MAIN(TestStorageAccessFromPath)

#include "tst_storageaccessfrompath.moc"

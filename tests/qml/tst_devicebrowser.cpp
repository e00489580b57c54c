// The example application examples/qml/devicebrowser.qml, shown in an
// offscreen window on the example laptop: it loads without any warning,
// shows what the interfaces of the matching devices tell, and its list
// follows the query field and hot-plugging.

#include "kaldotest.h"

#include <QtQml/QQmlEngine>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickView>
#include <QtTest/QtTest>

#include <memory>

static const QString batteryUdi = QStringLiteral("/org/zorv/kaldo/fakehw/acpi_BAT0");
static const QString homeUdi = QStringLiteral("/org/zorv/kaldo/fakehw/volume_uuid_home");
static const QString cameraUdi = QStringLiteral("/org/zorv/kaldo/fakehw/usb_device_camera");

// Every warning (or worse) written while it is installed.
static QStringList warnings;
static QtMessageHandler previousHandler = nullptr;

static void recordWarnings(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type != QtDebugMsg && type != QtInfoMsg) {
        warnings << message;
    }
    previousHandler(type, context, message);
}

// The texts the visible text items below @p item show, in item order.
static QStringList shownTexts(QQuickItem *item)
{
    QStringList texts;
    const QList<QQuickItem *> children = item->childItems();
    for (QQuickItem *child : children) {
        if (!child->isVisible()) {
            continue;
        }
        if (child->inherits("QQuickText")) {
            texts << child->property("text").toString();
        }
        texts << shownTexts(child);
    }
    return texts;
}

class DeviceBrowserTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void showsTheMatchingDevices();
    void followsTheQueryField();
    void followsHotPlug_data();
    void followsHotPlug();

private:
    QQuickItem *item(const char *name) const;
    QStringList listTexts() const;

    std::unique_ptr<QQuickView> m_view;
};

void DeviceBrowserTest::initTestCase()
{
    qputenv("KALDO_FAKEHW", KaldoTest::exampleMachine("laptop.xml").toLocal8Bit());
    // No OpenGL without a display.
    QQuickWindow::setSceneGraphBackend(QSGRendererInterface::Software);
}

void DeviceBrowserTest::init()
{
    warnings.clear();
    previousHandler = qInstallMessageHandler(recordWarnings);

    m_view.reset(new QQuickView);
    m_view->engine()->addImportPath(QStringLiteral(KALDO_QML_IMPORT_DIR));
    m_view->setSource(QUrl::fromLocalFile(QStringLiteral(KALDO_EXAMPLES_DIR "/qml/devicebrowser.qml")));
    QCOMPARE(m_view->status(), QQuickView::Ready);
    m_view->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_view.get()));
}

void DeviceBrowserTest::cleanup()
{
    m_view.reset();
    KaldoTest::fakeManager()->plug(batteryUdi);
    KaldoTest::fakeManager()->plug(homeUdi);
    qInstallMessageHandler(previousHandler);
    QCOMPARE(warnings, QStringList());
}

QQuickItem *DeviceBrowserTest::item(const char *name) const
{
    return m_view->rootObject()->findChild<QQuickItem *>(QLatin1String(name));
}

QStringList DeviceBrowserTest::listTexts() const
{
    QQuickItem *list = item("deviceList");
    return shownTexts(list->property("contentItem").value<QQuickItem *>());
}

void DeviceBrowserTest::showsTheMatchingDevices()
{
    QCOMPARE(item("queryField")->property("text").toString(), QStringLiteral("[IS Battery OR IS StorageAccess]"));
    QCOMPARE(item("countLabel")->property("text").toString(), QStringLiteral("5 matching devices"));
    QCOMPARE(item("deviceList")->property("count").toInt(), 5);

    const QStringList texts = listTexts();
    // The storage accesses first, as the backend lists them: their type
    // comes before the battery's.
    const QStringList expected = {
        QStringLiteral("/org/zorv/kaldo/fakehw/nfs_share_projects"),
        QStringLiteral("Mounted at /net/projects"),
        QStringLiteral("/org/zorv/kaldo/fakehw/volume_label_HOLIDAY_2026"),
        QStringLiteral("Volume \u201cHOLIDAY_2026\u201d, 3.8 GB"),
        QStringLiteral("Mounted at /media/HOLIDAY_2026"),
        homeUdi,
        QStringLiteral("Volume \u201chome\u201d, 480.1 GB"),
        QStringLiteral("Mounted at /home"),
        QStringLiteral("/org/zorv/kaldo/fakehw/volume_uuid_rescue"),
        QStringLiteral("Volume \u201cRESCUE\u201d, 32.0 GB"),
        QStringLiteral("Not mounted; mount point /media/rescue"),
        batteryUdi,
        QStringLiteral("Battery charged to 80 %"),
    };
    QCOMPARE(texts, expected);
}

void DeviceBrowserTest::followsTheQueryField()
{
    QVERIFY(item("queryField")->setProperty("text", QStringLiteral("IS Camera")));
    QCOMPARE(m_view->rootObject()->findChild<QObject *>(QStringLiteral("devices"))->property("query").toString(),
             QStringLiteral("IS Camera"));
    QCOMPARE(item("countLabel")->property("text").toString(), QStringLiteral("1 matching device"));
    QTRY_COMPARE(listTexts(), QStringList(cameraUdi));
}

void DeviceBrowserTest::followsHotPlug_data()
{
    QTest::addColumn<QString>("udi");
    QTest::addColumn<QString>("shown");
    QTest::newRow("battery") << batteryUdi << QStringLiteral("Battery charged to 80 %");
    QTest::newRow("volume") << homeUdi << QStringLiteral("Mounted at /home");
}

void DeviceBrowserTest::followsHotPlug()
{
    QFETCH(QString, udi);
    QFETCH(QString, shown);

    KaldoTest::fakeManager()->unplug(udi);
    QCOMPARE(item("countLabel")->property("text").toString(), QStringLiteral("4 matching devices"));
    QTRY_COMPARE(item("deviceList")->property("count").toInt(), 4);
    QVERIFY(!listTexts().contains(udi));
    QVERIFY(!listTexts().contains(shown));

    KaldoTest::fakeManager()->plug(udi);
    QCOMPARE(item("countLabel")->property("text").toString(), QStringLiteral("5 matching devices"));
    QTRY_COMPARE(item("deviceList")->property("count").toInt(), 5);
    QTRY_VERIFY(listTexts().contains(shown));
}

QTEST_MAIN(DeviceBrowserTest)

#include "tst_devicebrowser.moc"

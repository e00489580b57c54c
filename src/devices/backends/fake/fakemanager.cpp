#include <Kaldo/backends/fake/fakedevice.h>
#include <Kaldo/backends/fake/fakemanager.h>

#include "fakekey_p.h"
#include "fakemanager_p.h"

#include <QtCore/QDebug>
#include <QtCore/QFile>
#include <QtCore/QXmlStreamReader>
#include <QtXml/QDomDocument>

namespace Kaldo
{
namespace Backends
{
namespace Fake
{
QString fakeUdiPrefix()
{
    return QStringLiteral("/org/zorv/kaldo/fakehw");
}

bool fakeNestsTooDeeply(const QByteArray &content)
{
    QXmlStreamReader reader(content);
    int depth = 0;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement:
            if (++depth > fakeMaximumElementDepth) {
                return true;
            }
            break;
        case QXmlStreamReader::EndElement:
            --depth;
            break;
        default:
            break;
        }
    }
    return false;
}

FakeManager::FakeManager(QObject *parent, const QString &xmlFile)
    : Kaldo::Ifaces::DeviceManager(parent)
    , m_machineFile(xmlFile)
{
    parseMachineFile();

    m_supportedTypes = {
        Kaldo::DeviceInterface::GenericInterface,
        Kaldo::DeviceInterface::Processor,
        Kaldo::DeviceInterface::Block,
        Kaldo::DeviceInterface::StorageAccess,
        Kaldo::DeviceInterface::StorageDrive,
        Kaldo::DeviceInterface::OpticalDrive,
        Kaldo::DeviceInterface::StorageVolume,
        Kaldo::DeviceInterface::OpticalDisc,
        Kaldo::DeviceInterface::Camera,
        Kaldo::DeviceInterface::PortableMediaPlayer,
        Kaldo::DeviceInterface::Battery,
        Kaldo::DeviceInterface::NetworkShare,
    };
}

FakeManager::~FakeManager()
{
    qDeleteAll(m_presentDevices);
}

QString FakeManager::udiPrefix() const
{
    return fakeUdiPrefix();
}

QSet<Kaldo::DeviceInterface::Type> FakeManager::supportedInterfaces() const
{
    return m_supportedTypes;
}

QStringList FakeManager::allDevices()
{
    return m_presentDevices.keys();
}

QStringList FakeManager::devicesFromQuery(const QString &parentUdi, Kaldo::DeviceInterface::Type type)
{
    if (parentUdi.isEmpty() && type == Kaldo::DeviceInterface::Unknown) {
        return allDevices();
    }
    QStringList result;
    for (auto it = m_presentDevices.constBegin(); it != m_presentDevices.constEnd(); ++it) {
        const FakeDevice *device = it.value();
        if (!parentUdi.isEmpty() && DeviceKeys::parent.readString(device) != parentUdi) {
            continue;
        }
        if (type != Kaldo::DeviceInterface::Unknown && !device->queryDeviceInterface(type)) {
            continue;
        }
        result.append(it.key());
    }
    return result;
}

QObject *FakeManager::createDevice(const QString &udi)
{
    const FakeDevice *device = m_presentDevices.value(udi);
    return device ? new FakeDevice(*device) : nullptr;
}

FakeDevice *FakeManager::deviceByUdi(const QString &udi)
{
    return m_presentDevices.value(udi);
}

void FakeManager::plug(const QString &udi)
{
    if (!m_unpluggedDevices.contains(udi)) {
        return;
    }
    const QMap<QString, QVariant> properties = m_unpluggedDevices.take(udi);
    m_presentDevices.insert(udi, new FakeDevice(udi, properties));
    emit deviceAdded(udi);
}

void FakeManager::unplug(const QString &udi)
{
    FakeDevice *device = m_presentDevices.take(udi);
    if (!device) {
        return;
    }
    m_unpluggedDevices.insert(udi, device->allProperties());
    emit deviceRemoved(udi);
    delete device;
}

void FakeManager::parseMachineFile()
{
    QFile machineFile(m_machineFile);
    if (!machineFile.open(QIODevice::ReadOnly)) {
        qWarning() << Q_FUNC_INFO << "Error while opening" << m_machineFile;
        return;
    }

    const QByteArray content = machineFile.readAll();
    QDomDocument fakeDocument;
    if (fakeNestsTooDeeply(content) || !fakeDocument.setContent(content)) {
        qWarning() << Q_FUNC_INFO << "Error while creating the QDomDocument.";
        machineFile.close();
        return;
    }
    machineFile.close();

    qDebug() << Q_FUNC_INFO << "Parsing fake computer XML:" << m_machineFile;

    for (QDomNode node = fakeDocument.documentElement().firstChild(); !node.isNull(); node = node.nextSibling()) {
        const QDomElement element = node.toElement();
        if (element.isNull() || element.tagName() != QLatin1String("device")) {
            continue;
        }
        FakeDevice *device = parseDeviceElement(element);
        if (!device) {
            continue;
        }
        const QString udi = device->udi();
        // A replaced device goes as if unplugged: the frontend holds copies
        // that share its state, and would otherwise go on showing a device
        // that the manager no longer has. Nobody outside holds the manager's
        // own object, so it can go at once.
        if (FakeDevice *replaced = m_presentDevices.take(udi)) {
            emit deviceRemoved(udi);
            delete replaced;
        }
        m_presentDevices.insert(udi, device);
        // A device unplugged before this load is present again from the
        // file; its kept properties would let plug() make a second object
        // for the present UDI, leaking the one the file made.
        m_unpluggedDevices.remove(udi);
        emit deviceAdded(udi);
    }
}

FakeDevice *FakeManager::parseDeviceElement(const QDomElement &element)
{
    const QString udi = element.attribute(QStringLiteral("udi"));
    QMap<QString, QVariant> properties;
    for (QDomNode node = element.firstChild(); !node.isNull(); node = node.nextSibling()) {
        const QDomElement property = node.toElement();
        if (property.isNull() || property.tagName() != QLatin1String("property")) {
            continue;
        }
        properties.insert(property.attribute(QStringLiteral("key")), property.text());
    }
    return properties.isEmpty() ? nullptr : new FakeDevice(udi, properties);
}
}
}
}

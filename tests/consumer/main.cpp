// SPDX-License-Identifier: MIT
// Lists the UDIs of every device of the machine named by KALDO_FAKEHW, one a
// line on standard output. Then it imports org.zorv.kaldo in an engine (from
// KALDO_CONSUMER_QML_DIR, or with no import path from Qt's own QML folder)
// and checks that a Devices query sees the same processors as the C++
// listing.
//
//   kaldo-consumer description TYPE
//
// prints the description of the interface type TYPE instead, as the catalogs
// of the system locale translate it.

#include "allheaders.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QTextStream>
#include <QtCore/QtDebug>

#include <QtCore/QScopedPointer>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlEngine>

#include <cstdlib>

namespace
{
bool checkQmlModule()
{
    QQmlEngine engine;
    const QString importPath = QStringLiteral(KALDO_CONSUMER_QML_DIR);
    if (!importPath.isEmpty()) {
        engine.addImportPath(importPath);
    }
    QQmlComponent component(&engine);
    component.setData("import org.zorv.kaldo 1.0\nDevices { query: \"IS Processor\" }\n", QUrl());
    QScopedPointer<QObject> devices(component.create());
    if (!devices) {
        qCritical().noquote() << "QML import failed:" << component.errorString();
        return false;
    }
    const int count = devices->property("count").toInt();
    const int expected = Kaldo::Device::listFromType(Kaldo::DeviceInterface::Processor).size();
    qInfo().noquote() << "QML Devices { query: \"IS Processor\" } count:" << count;
    if (count != expected) {
        qCritical() << "expected" << expected << "processors";
        return false;
    }
    return true;
}
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);

    QTextStream out(stdout);
    const QStringList arguments = app.arguments();
    if (arguments.size() == 3 && arguments.at(1) == QLatin1String("description")) {
        out << Kaldo::DeviceInterface::typeDescription(Kaldo::DeviceInterface::stringToType(arguments.at(2))) << '\n';
        return EXIT_SUCCESS;
    }
    for (const Kaldo::Device &device : Kaldo::Device::allDevices()) {
        out << device.udi() << '\n';
    }
    out.flush();

    if (!checkQmlModule()) {
        return EXIT_FAILURE;
    }
    return EXIT_SUCCESS;
}

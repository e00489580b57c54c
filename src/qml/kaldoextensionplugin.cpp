#include "kaldoextensionplugin.h"

#include "devices.h"

#include <QtQml/qqml.h>

void KaldoExtensionPlugin::registerTypes(const char *uri)
{
    qmlRegisterType<Kaldo::Devices>(uri, 1, 0, "Devices");
}

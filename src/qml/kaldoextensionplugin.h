// SPDX-License-Identifier: MIT
#ifndef KALDO_QML_KALDOEXTENSIONPLUGIN_H
#define KALDO_QML_KALDOEXTENSIONPLUGIN_H

#include <QtQml/QQmlExtensionPlugin>

/**
 * The QML module org.zorv.kaldo: registers the creatable types Devices and
 * Device, and the interface classes as types QML cannot create.
 */
class KaldoExtensionPlugin : public QQmlExtensionPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "org.zorv.kaldo")

public:
    void registerTypes(const char *uri) override;
};

#endif

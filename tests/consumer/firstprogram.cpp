// SPDX-License-Identifier: MIT
// The smallest program on an installed Kaldo, built with the README's
// compiler command: the UDIs of the machine named by KALDO_FAKEHW, one a line.

#include <Kaldo/device.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QTextStream>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    for (const Kaldo::Device &device : Kaldo::Device::allDevices()) {
        out << device.udi() << '\n';
    }
    return 0;
}

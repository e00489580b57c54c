// SPDX-License-Identifier: MIT
// The floor of a Qt program's start, for scripts/bench.sh: a program that
// makes its application object and ends. With --load PLUGIN it also loads
// the plug-in (a backend of the library) and prints how long that took, in
// microseconds: what loading a backend and the libraries it links costs.

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtCore/QPluginLoader>

#include <cstdio>
#include <cstring>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc == 3 && std::strcmp(argv[1], "--load") == 0) {
        QElapsedTimer timer;
        timer.start();
        QPluginLoader loader(QString::fromLocal8Bit(argv[2]));
        if (!loader.load()) {
            std::fprintf(stderr, "bench_qtstart: %s\n", qPrintable(loader.errorString()));
            return 1;
        }
        std::printf("%lld\n", timer.nsecsElapsed() / 1000);
    }
    return 0;
}

// SPDX-License-Identifier: MIT
// qmltestrunner, built as the library is: the QML test cases of the guides
// run under the sanitizers with the plug-in too.
//
//   docqmltest -import DIR -input FILE.qml

#include <QtQuickTest/quicktest.h>

QUICK_TEST_MAIN(guide)

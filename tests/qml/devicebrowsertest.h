// SPDX-License-Identifier: MIT
#ifndef KALDO_TESTS_DEVICEBROWSERTEST_H
#define KALDO_TESTS_DEVICEBROWSERTEST_H

// The example application examples/qml/devicebrowser.qml in an offscreen
// window, and how a test reads and drives it: the base of the tests of the
// browser, on whichever backend.

#include <QtQml/QQmlEngine>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickView>
#include <QtTest/QtTest>

#include <memory>

namespace KaldoTest
{
// Every warning (or worse) written while it is installed.
inline QStringList &browserWarnings()
{
    static QStringList warnings;
    return warnings;
}

inline QtMessageHandler &previousMessageHandler()
{
    static QtMessageHandler handler = nullptr;
    return handler;
}

inline void recordWarnings(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type != QtDebugMsg && type != QtInfoMsg) {
        browserWarnings() << message;
    }
    previousMessageHandler()(type, context, message);
}

// The texts the visible text items below @p item show, in item order.
inline QStringList shownTexts(QQuickItem *item)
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

// The visible items below @p item that inherit @p className.
inline QList<QQuickItem *> itemsOf(QQuickItem *item, const char *className)
{
    QList<QQuickItem *> found;
    const QList<QQuickItem *> children = item->childItems();
    for (QQuickItem *child : children) {
        if (!child->isVisible()) {
            continue;
        }
        if (child->inherits(className)) {
            found << child;
        }
        found << itemsOf(child, className);
    }
    return found;
}

class BrowserTest : public QObject
{
protected:
    /** Shows the browser, recording the warnings from now on. */
    void open()
    {
        browserWarnings().clear();
        m_expectedWarnings.clear();
        previousMessageHandler() = qInstallMessageHandler(recordWarnings);

        m_view.reset(new QQuickView);
        m_view->engine()->addImportPath(QStringLiteral(KALDO_QML_IMPORT_DIR));
        m_view->setSource(QUrl::fromLocalFile(QStringLiteral(KALDO_EXAMPLES_DIR "/qml/devicebrowser.qml")));
        QCOMPARE(m_view->status(), QQuickView::Ready);
        // Tall enough for the list to make an entry for every device of the
        // laptop, and for the pane to show a battery's every property.
        m_view->resize(1040, 1500);
        m_view->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_view.get()));
    }

    void closeView()
    {
        m_view.reset();
    }

    /** Stops recording the warnings: they must be the expected ones. */
    void checkWarnings()
    {
        qInstallMessageHandler(previousMessageHandler());
        QCOMPARE(browserWarnings(), m_expectedWarnings);
    }

    QQuickItem *item(const char *name) const
    {
        return m_view->rootObject()->findChild<QQuickItem *>(QLatin1String(name));
    }

    QString text(const char *name) const
    {
        QQuickItem *found = item(name);
        return found->property(found->inherits("QQuickComboBox") ? "displayText" : "text").toString();
    }

    QStringList listTexts() const
    {
        return shownTexts(item("deviceList")->property("contentItem").value<QQuickItem *>());
    }

    // The first line of each entry of the list, in the list's order (empty
    // for an entry not made yet). The list's delegates are made anew
    // whenever its model changes, so they are taken by their index rather
    // than as the view's children, which come in the order they were made.
    QStringList listProducts() const
    {
        QQuickItem *list = item("deviceList");
        QStringList products;
        const int count = list->property("count").toInt();
        for (int index = 0; index < count; ++index) {
            QQuickItem *entry = nullptr;
            QMetaObject::invokeMethod(list, "itemAtIndex", Q_RETURN_ARG(QQuickItem *, entry), Q_ARG(int, index));
            products << (entry ? shownTexts(entry).value(0) : QString());
        }
        return products;
    }

    QStringList detailsTexts() const
    {
        return shownTexts(item("details"));
    }

    // The list entry whose first line is @p product.
    QQuickItem *entry(const QString &product) const
    {
        const QList<QQuickItem *> entries = item("deviceList")->property("contentItem").value<QQuickItem *>()->childItems();
        for (QQuickItem *candidate : entries) {
            const QStringList texts = shownTexts(candidate);
            if (candidate->isVisible() && !texts.isEmpty() && texts.first() == product) {
                return candidate;
            }
        }
        return nullptr;
    }

    // The picture of the list entry whose first line is @p product: its source,
    // when it has one picture that loaded.
    QString iconOf(const QString &product) const
    {
        QQuickItem *found = entry(product);
        const QList<QQuickItem *> images = found ? itemsOf(found, "QQuickImage") : QList<QQuickItem *>();
        if (images.size() != 1) {
            return QStringLiteral("%1 pictures").arg(images.size());
        }
        if (images.first()->property("status").toInt() != 1) { // Image.Ready: the file exists and loads
            return QStringLiteral("not loaded");
        }
        return images.first()->property("source").toUrl().toString();
    }

    void click(QQuickItem *target)
    {
        QVERIFY(target);
        const QPointF centre = target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
        QTest::mouseClick(m_view.get(), Qt::LeftButton, Qt::NoModifier, centre.toPoint());
    }

    // A click on the entry as the list's delegate takes it; the list may lie
    // partly outside the offscreen screen, where the mouse does not reach.
    void select(const QString &product)
    {
        QTRY_VERIFY2(entry(product), qPrintable(product));
        QVERIFY(QMetaObject::invokeMethod(entry(product), "clicked"));
        QCOMPARE(text("detailsTitle"), product);
    }

    std::unique_ptr<QQuickView> m_view;
    QStringList m_expectedWarnings;
};
}

#endif

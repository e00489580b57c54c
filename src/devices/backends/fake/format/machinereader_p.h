// SPDX-License-Identifier: MIT
#ifndef KALDO_BACKENDS_FAKE_MACHINEREADER_P_H
#define KALDO_BACKENDS_FAKE_MACHINEREADER_P_H

// The one walk of a machine description: which elements and attributes are
// read, and which are not. The fake manager loads its devices with it and
// kaldo-hardware's checker judges files with it, so the two cannot disagree
// about what a file holds. Part of the machine-description module, which the
// library and the tool both link; not installed.

#include <QtCore/QByteArray>
#include <QtCore/QMap>
#include <QtCore/QString>

QT_BEGIN_NAMESPACE
class QDomElement;
class QDomNamedNodeMap;
class QDomNode;
QT_END_NAMESPACE

namespace Kaldo
{
namespace Backends
{
namespace Fake
{
/**
 * The place of an element in the text: the line and column, both from 1, of
 * the ">" that ends its start tag, where the parser stands when it reports
 * the element (QDomNode::lineNumber() and columnNumber()).
 */
struct MachinePosition {
    int line = 0;
    int column = 0;
};

/**
 * What a machine description holds, told in document order. Every call does
 * nothing by default; a handler takes what it needs.
 *
 * The order of the calls for a device element: startDevice(), then
 * ignoredAttribute() for its attributes other than "udi", then for each of
 * its child elements in turn:
 * - a property element: ignoredAttribute() for its attributes other than
 *   "key", nestedDevice() for each device element inside it and
 *   unresolvedEntity() for each reference to an entity whose text is not
 *   read (both in document order), then property();
 * - an element of the test surface's state (isFakeSurfaceElement()):
 *   nestedDevice() and unresolvedEntity() as for a property, then
 *   surface();
 * - a device element: nestedDevice() for it and for each device element
 *   inside it;
 * - any other element: ignoredElement(), then nestedDevice() for each device
 *   element inside it;
 * and last endDevice(). Text, comments and processing instructions between
 * elements are skipped.
 *
 * What the reads mean is the handler's: in the fake manager, a key given
 * again in one device replaces its earlier value, a UDI given again replaces
 * its earlier device, and a device without property yields nothing.
 *
 * A handler that must not act on part of a document keeps what it is told
 * until MachineReader::read() has returned true: a fault may be found after
 * some calls were made.
 */
class MachineHandler
{
public:
    /** The elements that may hold something that is not read. */
    enum Element {
        Root, ///< the document element
        Device, ///< a device element directly below the root
        Property, ///< a property element of such a device
    };

    virtual ~MachineHandler();

    /** The document element. Neither its name nor its attributes are read: any name serves. */
    virtual void root(const QString &name, const MachinePosition &position);

    /** A device element directly below the root begins: its attribute "udi" (empty, and @p hasUdi false, when missing). */
    virtual void startDevice(const QString &udi, bool hasUdi, const MachinePosition &position);

    /**
     * A property element of the current device: its attribute "key" (empty,
     * and @p hasKey false, when missing) and its text, which is every text
     * and CDATA inside the element, nested elements included, joined in
     * document order and not trimmed.
     */
    virtual void property(const QString &key, bool hasKey, const QString &text, const MachinePosition &position);

    /**
     * An element of the current device that tells the state of its test
     * surface (isFakeSurfaceElement(): "lock", "broken", "condition",
     * "done"): its name, its attributes (the last of each name) and its
     * text, read as a property's text is.
     */
    virtual void surface(const QString &name, const QMap<QString, QString> &attributes, const QString &text, const MachinePosition &position);

    /** The current device element ends. */
    virtual void endDevice();

    /** A child element of the root (@p parent Root) or of a device (@p parent Device) that is neither a device nor a property. */
    virtual void ignoredElement(const QString &name, Element parent, const MachinePosition &position);

    /** A device element that is not a child of the root: devices are never nested. */
    virtual void nestedDevice(const MachinePosition &position);

    /**
     * A reference to the entity @p name inside a property element that the
     * parser does not resolve (an external entity, "<!ENTITY name SYSTEM
     * ...>"): its text is not part of the property's text. The position is
     * the reference's own, the ";" that ends it.
     */
    virtual void unresolvedEntity(const QString &name, const MachinePosition &position);

    /** An attribute of a device (other than "udi") or of a property (other than "key"); the position is its element's. */
    virtual void ignoredAttribute(const QString &name, Element element, const MachinePosition &position);
};

/** Reads a machine description and tells a MachineHandler what it holds. */
class MachineReader
{
public:
    enum Fault {
        NoFault,
        TooDeep, ///< elements nest deeper than fakeMaximumElementDepth
        NotWellFormed, ///< not well-formed XML
    };

    explicit MachineReader(MachineHandler &handler);
    ~MachineReader();
    MachineReader(const MachineReader &) = delete;
    MachineReader &operator=(const MachineReader &) = delete;

    /**
     * Reads the machine description in @p content and tells the handler
     * what it holds, as the parser reads it: the same calls, in the same
     * order, as readDevice() makes of each device element of the document
     * that QDomDocument::setContent() builds from @p content, and the same
     * documents accepted and refused, but no tree is built (except for the
     * rare document with entities of its own or in another encoding than
     * UTF-8, which is walked as a tree). False, with fault(), errorString()
     * and errorPosition(), when the document cannot be read as a whole:
     * calls made before that describe part of it.
     */
    bool read(QByteArray content);

    /** Tells the handler about the one device element @p element, as read() does for each. */
    void readDevice(const QDomElement &element);

    Fault fault() const
    {
        return m_fault;
    }
    /** The parser's message for NotWellFormed; empty otherwise. */
    QString errorString() const
    {
        return m_errorString;
    }
    /** Where the parser found the fault; line 1, column 1 for TooDeep. */
    MachinePosition errorPosition() const
    {
        return m_errorPosition;
    }

private:
    // The walk of the DOM of the whole document, for what the walk as the
    // parser goes cannot follow exactly.
    bool readTree(const QByteArray &content);
    void readNestedDevices(const QDomElement &element);
    void readPropertyContent(const QDomNode &node);
    QString readPropertyText(const QDomElement &element);
    void readIgnoredAttributes(const QDomElement &element, const QDomNamedNodeMap &attributes, const QString &known, bool hasKnown,
                               MachineHandler::Element kind);

    MachineHandler &m_handler;
    Fault m_fault = NoFault;
    QString m_errorString;
    MachinePosition m_errorPosition;
};
}
}
}

#endif

<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="en">
<context>
    <name>Kaldo::Backends::Fake::FakeDevice</name>
    <message>
        <source>The device was removed before the operation finished.</source>
        <translation>Das Gerät wurde entfernt, bevor der Vorgang abgeschlossen war.</translation>
    </message>
</context>
<context>
    <name>Kaldo::Backends::Linux::StorageActions</name>
    <message>
        <source>The device was removed before the operation finished.</source>
        <translation>Das Gerät wurde entfernt, bevor der Vorgang abgeschlossen war.</translation>
    </message>
    <message>
        <source>UDisks2 is not there, or cannot do this to the device.</source>
        <translation>UDisks2 ist nicht da oder kann dies mit dem Gerät nicht tun.</translation>
    </message>
    <message>
        <source>UDisks2 reported the volume as mounted, but neither the mount table nor UDisks2 tells where.</source>
        <translation>UDisks2 meldete den Datenträger als eingehängt, doch weder die Einhängetabelle noch UDisks2 sagt, wo.</translation>
    </message>
</context>
<context>
    <name>Kaldo::DeviceInterface</name>
    <message>
        <source>Unknown</source>
        <comment>Unknown device type</comment>
        <translation>Unbekannt</translation>
    </message>
    <message>
        <source>Generic Interface</source>
        <comment>Generic Interface device type</comment>
        <translation>Generische Schnittstelle</translation>
    </message>
    <message>
        <source>Processor</source>
        <comment>Processor device type</comment>
        <translation>Prozessor</translation>
    </message>
    <message>
        <source>Block</source>
        <comment>Block device type</comment>
        <translation>Blockgerät</translation>
    </message>
    <message>
        <source>Storage Access</source>
        <comment>Storage Access device type</comment>
        <translation>Speicherzugriff</translation>
    </message>
    <message>
        <source>Storage Drive</source>
        <comment>Storage Drive device type</comment>
        <translation>Speicherlaufwerk</translation>
    </message>
    <message>
        <source>Optical Drive</source>
        <comment>Optical Drive device type</comment>
        <translation>Optisches Laufwerk</translation>
    </message>
    <message>
        <source>Storage Volume</source>
        <comment>Storage Volume device type</comment>
        <translation>Datenträger</translation>
    </message>
    <message>
        <source>Optical Disc</source>
        <comment>Optical Disc device type</comment>
        <translation>Optisches Medium</translation>
    </message>
    <message>
        <source>Camera</source>
        <comment>Camera device type</comment>
        <translation>Kamera</translation>
    </message>
    <message>
        <source>Portable Media Player</source>
        <comment>Portable Media Player device type</comment>
        <translation>Tragbarer Medienspieler</translation>
    </message>
    <message>
        <source>Battery</source>
        <comment>Battery device type</comment>
        <translation>Akku</translation>
    </message>
    <message>
        <source>Network Share</source>
        <comment>Network Share device type</comment>
        <translation>Netzwerkfreigabe</translation>
    </message>
</context>
<context>
    <name>Kaldo::Devices</name>
    <message>
        <source>the query names an interface type that does not exist (names are case-sensitive)</source>
        <translation>die Abfrage nennt einen Schnittstellentyp, den es nicht gibt (Namen unterscheiden Groß- und Kleinschreibung)</translation>
    </message>
    <message>
        <source>the query does not parse: it ends where more is needed</source>
        <translation>die Abfrage lässt sich nicht parsen: sie endet, wo noch etwas folgen muss</translation>
    </message>
    <message>
        <source>the query does not parse: the parser stopped at offset %1</source>
        <translation>die Abfrage lässt sich nicht parsen: der Parser hielt bei Position %1 an</translation>
    </message>
</context>
<context>
    <name>Tool::Text</name>
    <message>
        <source>product</source>
        <translation>Produkt</translation>
    </message>
    <message>
        <source>vendor</source>
        <translation>Hersteller</translation>
    </message>
    <message>
        <source>parent</source>
        <translation>Elterngerät</translation>
    </message>
    <message>
        <source>description</source>
        <translation>Beschreibung</translation>
    </message>
    <message>
        <source>icon</source>
        <translation>Symbol</translation>
    </message>
    <message>
        <source>emblems</source>
        <translation>Embleme</translation>
    </message>
    <message>
        <source>%1 [%2]: not available</source>
        <translation>%1 [%2]: nicht verfügbar</translation>
    </message>
    <message>
        <source>%1 [%2], raw properties</source>
        <translation>%1 [%2], Rohwerte</translation>
    </message>
    <message>
        <source>; did you mean &apos;%1&apos;?</source>
        <translation>; meinten Sie &apos;%1&apos;?</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is listed, but %2</source>
        <translation>&apos;%1&apos; wird aufgeführt, aber %2</translation>
    </message>
    <message numerus="yes">
        <source>&apos;%1&apos; names %n devices; give one of their UDIs: %2</source>
        <translation>
            <numerusform>&apos;%1&apos; bezeichnet %n Gerät; geben Sie seine UDI an: %2</numerusform>
            <numerusform>&apos;%1&apos; bezeichnet %n Geräte; geben Sie eine ihrer UDIs an: %2</numerusform>
        </translation>
    </message>
    <message>
        <source>no storage access of the machine holds the path &apos;%1&apos;: none is mounted at it or above it</source>
        <translation>kein Speicherzugriff der Maschine enthält den Pfad &apos;%1&apos;: keiner ist dort oder darüber eingehängt</translation>
    </message>
    <message>
        <source>no device has the name &apos;%1&apos; (the last part of a UDI)</source>
        <translation>kein Gerät hat den Namen &apos;%1&apos; (den letzten Teil einer UDI)</translation>
    </message>
    <message>
        <source>no device has the UDI &apos;%1&apos;</source>
        <translation>kein Gerät hat die UDI &apos;%1&apos;</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is no UDI, no device node of the machine and no path that exists</source>
        <translation>&apos;%1&apos; ist weder eine UDI noch ein Geräteknoten der Maschine noch ein vorhandener Pfad</translation>
    </message>
    <message>
        <source> (UDIs begin with %1)</source>
        <translation> (UDIs beginnen mit %1)</translation>
    </message>
    <message>
        <source>Show every device.</source>
        <translation>Alle Geräte anzeigen.</translation>
    </message>
    <message>
        <source>Devices to show: each a UDI, the last part of one, a device node such as /dev/sda, or the path of a file, which names the device whose storage access holds it.</source>
        <translation>Die anzuzeigenden Geräte: jeweils eine UDI, ihr letzter Teil, ein Geräteknoten wie /dev/sda oder der Pfad einer Datei, der das Gerät bezeichnet, dessen Speicherzugriff sie enthält.</translation>
    </message>
    <message>
        <source>Shows each device&apos;s generic data, then for each interface it offers every
property with its value (enumerations and flags by their key names), and last
the raw properties of its generic interface.</source>
        <translation>Zeigt die allgemeinen Daten jedes Geräts, dann für jede Schnittstelle, die es
anbietet, jede Eigenschaft mit ihrem Wert (Aufzählungen und Flags mit den Namen
ihrer Schlüssel) und zuletzt die Rohwerte seiner generischen Schnittstelle.</translation>
    </message>
    <message>
        <source>details needs --all or at least one DEVICE</source>
        <translation>details braucht --all oder mindestens ein DEVICE</translation>
    </message>
    <message>
        <source>details takes no DEVICE with --all, not &apos;%1&apos;</source>
        <translation>details nimmt mit --all kein DEVICE, auch nicht &apos;%1&apos;</translation>
    </message>
    <message>
        <source>no device handle reaches it: its UDI does not begin with %1</source>
        <translation>kein Geräte-Handle erreicht es: seine UDI beginnt nicht mit %1</translation>
    </message>
    <message>
        <source>interfaces</source>
        <translation>Schnittstellen</translation>
    </message>
    <message>
        <source>(parents form a cycle)</source>
        <translation>(die Elterngeräte bilden einen Zyklus)</translation>
    </message>
    <message>
        <source>(parent %1 is no device)</source>
        <translation>(Elterngerät %1 ist kein Gerät)</translation>
    </message>
    <message>
        <source>(level %1)</source>
        <translation>(Ebene %1)</translation>
    </message>
    <message>
        <source>list takes no arguments, not &apos;%1&apos;</source>
        <translation>list nimmt keine Argumente, auch nicht &apos;%1&apos;</translation>
    </message>
    <message>
        <source>every device with its generic data; --tree shows the parent hierarchy</source>
        <translation>jedes Gerät mit seinen allgemeinen Daten; --tree zeigt die Hierarchie der Elterngeräte</translation>
    </message>
    <message>
        <source>everything the interfaces of the devices DEVICE... answer</source>
        <translation>alles, was die Schnittstellen der Geräte DEVICE... beantworten</translation>
    </message>
    <message>
        <source>the devices that match a predicate</source>
        <translation>die Geräte, auf die ein Prädikat zutrifft</translation>
    </message>
    <message>
        <source>what the library would drop or misread in machine descriptions FILE...</source>
        <translation>was die Bibliothek in den Maschinenbeschreibungen FILE... verwerfen oder falsch lesen würde</translation>
    </message>
    <message>
        <source>a machine description of the machine this runs on</source>
        <translation>eine Maschinenbeschreibung der Maschine, auf der es läuft</translation>
    </message>
    <message>
        <source>Usage: %1</source>
        <translation>Aufruf: %1</translation>
    </message>
    <message>
        <source>Commands:</source>
        <translation>Befehle:</translation>
    </message>
    <message>
        <source>Options:</source>
        <translation>Optionen:</translation>
    </message>
    <message>
        <source>%1 reads no machine description through --machine</source>
        <translation>%1 liest keine Maschinenbeschreibung über --machine</translation>
    </message>
    <message>
        <source>unknown command &apos;%1&apos;</source>
        <translation>unbekannter Befehl &apos;%1&apos;</translation>
    </message>
    <message>
        <source>unknown command &apos;%1&apos;; did you mean &apos;%2&apos;?</source>
        <translation>unbekannter Befehl &apos;%1&apos;; meinten Sie &apos;%2&apos;?</translation>
    </message>
    <message>
        <source>the query does not parse: it ends where more is needed</source>
        <translation>die Abfrage lässt sich nicht parsen: sie endet, wo noch etwas folgen muss</translation>
    </message>
    <message>
        <source>the query does not parse: the parser stopped at offset %1</source>
        <translation>die Abfrage lässt sich nicht parsen: der Parser hielt bei Position %1 an</translation>
    </message>
    <message>
        <source>&apos;%1&apos; names no interface type: that part of the query matches no device</source>
        <translation>&apos;%1&apos; bezeichnet keinen Schnittstellentyp: dieser Teil der Abfrage trifft auf kein Gerät zu</translation>
    </message>
    <message>
        <source>%1 has no property &apos;%2&apos;: that comparison matches no device</source>
        <translation>%1 hat keine Eigenschaft &apos;%2&apos;: dieser Vergleich trifft auf kein Gerät zu</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is no key of %2.%3 (%4): that comparison matches no device</source>
        <translation>&apos;%1&apos; ist kein Schlüssel von %2.%3 (%4): dieser Vergleich trifft auf kein Gerät zu</translation>
    </message>
    <message>
        <source>Only direct children of the device UDI.</source>
        <translation>Nur direkte Kinder des Geräts UDI.</translation>
    </message>
    <message>
        <source>The query, for example &quot;[IS StorageVolume AND StorageVolume.usage == &apos;FileSystem&apos;]&quot;.</source>
        <translation>Die Abfrage, zum Beispiel &quot;[IS StorageVolume AND StorageVolume.usage == &apos;FileSystem&apos;]&quot;.</translation>
    </message>
    <message>
        <source>query needs a PREDICATE</source>
        <translation>query braucht ein PREDICATE</translation>
    </message>
    <message>
        <source>no device has the UDI &apos;%1&apos;, so no device is its child</source>
        <translation>kein Gerät hat die UDI &apos;%1&apos;, also ist kein Gerät sein Kind</translation>
    </message>
    <message>
        <source>Write to FILE instead of standard output.</source>
        <translation>In FILE statt auf die Standardausgabe schreiben.</translation>
    </message>
    <message>
        <source>record takes no arguments, not &apos;%1&apos;</source>
        <translation>record nimmt keine Argumente, auch nicht &apos;%1&apos;</translation>
    </message>
    <message>
        <source>cannot write %1: %2</source>
        <translation>%1 lässt sich nicht schreiben: %2</translation>
    </message>
    <message>
        <source>a write failed</source>
        <translation>ein Schreibvorgang schlug fehl</translation>
    </message>
    <message>
        <source>cannot write to standard output: %1</source>
        <translation>die Standardausgabe lässt sich nicht schreiben: %1</translation>
    </message>
    <message>
        <source>warning: %1</source>
        <translation>Warnung: %1</translation>
    </message>
    <message>
        <source>note: %1</source>
        <translation>Hinweis: %1</translation>
    </message>
    <message>
        <source>Try &apos;%1&apos;.</source>
        <translation>Siehe &apos;%1&apos;.</translation>
    </message>
    <message>
        <source>&apos;%1&apos; tells more</source>
        <translation>&apos;%1&apos; sagt mehr</translation>
    </message>
    <message>
        <source>Write the result as JSON, for scripts.</source>
        <translation>Das Ergebnis als JSON schreiben, für Skripte.</translation>
    </message>
    <message>
        <source>Read the devices of the machine description FILE instead of the one that $KALDO_FAKEHW names.</source>
        <translation>Die Geräte der Maschinenbeschreibung FILE lesen statt der, die $KALDO_FAKEHW nennt.</translation>
    </message>
    <message>
        <source>Show this help.</source>
        <translation>Diese Hilfe anzeigen.</translation>
    </message>
    <message>
        <source>byte 0x%1 is not UTF-8, which the file is read as: the library reads U+FFFD in its place; save the file as UTF-8, or name its encoding in an XML declaration</source>
        <translation>Byte 0x%1 ist kein UTF-8, als das die Datei gelesen wird: die Bibliothek liest an seiner Stelle U+FFFD; speichern Sie die Datei als UTF-8 oder nennen Sie ihre Kodierung in einer XML-Deklaration</translation>
    </message>
    <message>
        <source>the root element is not read as a device: devices are the &apos;device&apos; elements directly below the root; wrap this one in another element, for example &apos;machine&apos;</source>
        <translation>das Wurzelelement wird nicht als Gerät gelesen: Geräte sind die &apos;device&apos;-Elemente direkt unter der Wurzel; schließen Sie dieses in ein anderes Element ein, zum Beispiel &apos;machine&apos;</translation>
    </message>
    <message>
        <source>element %1 is ignored: only &apos;device&apos; elements are read here</source>
        <translation>Element %1 wird ignoriert: hier werden nur &apos;device&apos;-Elemente gelesen</translation>
    </message>
    <message>
        <source>element %1 is ignored: only &apos;property&apos; elements are read in a device</source>
        <translation>Element %1 wird ignoriert: in einem Gerät werden nur &apos;property&apos;-Elemente gelesen</translation>
    </message>
    <message>
        <source>this &apos;device&apos; element is ignored: devices are never nested; put it directly below the root and name its parent in its &apos;parent&apos; property</source>
        <translation>dieses &apos;device&apos;-Element wird ignoriert: Geräte werden nie verschachtelt; setzen Sie es direkt unter die Wurzel und nennen Sie sein Elterngerät in seiner Eigenschaft &apos;parent&apos;</translation>
    </message>
    <message>
        <source>attribute &apos;value&apos; is ignored: a property&apos;s value is the text of its element</source>
        <translation>Attribut &apos;value&apos; wird ignoriert: der Wert einer Eigenschaft ist der Text ihres Elements</translation>
    </message>
    <message>
        <source>attribute %1 of a device is ignored</source>
        <translation>Attribut %1 eines Geräts wird ignoriert</translation>
    </message>
    <message>
        <source>attribute %1 of a property is ignored</source>
        <translation>Attribut %1 einer Eigenschaft wird ignoriert</translation>
    </message>
    <message>
        <source>entity &apos;&amp;%1;&apos; is not resolved (the library reads no external entity): its text is missing from the value</source>
        <translation>Entität &apos;&amp;%1;&apos; wird nicht aufgelöst (die Bibliothek liest keine externen Entitäten): ihr Text fehlt im Wert</translation>
    </message>
    <message>
        <source>%1 %2 holds a NUL character, which XML does not allow: the library keeps it, but most readers of the text stop there, and other XML parsers refuse the file</source>
        <translation>%1 %2 enthält ein NUL-Zeichen, das XML nicht erlaubt: die Bibliothek behält es, aber die meisten Leser des Textes hören dort auf, und andere XML-Parser lehnen die Datei ab</translation>
    </message>
    <message>
        <source>the UDI</source>
        <translation>die UDI</translation>
    </message>
    <message>
        <source>the key</source>
        <translation>der Schlüssel</translation>
    </message>
    <message>
        <source>the value</source>
        <translation>der Wert</translation>
    </message>
    <message>
        <source>property without a &apos;key&apos; attribute: it sets the empty key</source>
        <translation>Eigenschaft ohne Attribut &apos;key&apos;: sie setzt den leeren Schlüssel</translation>
    </message>
    <message>
        <source>key %1 is given again (first at line %2): this later value wins</source>
        <translation>Schlüssel %1 ist erneut angegeben (zuerst in Zeile %2): dieser spätere Wert gilt</translation>
    </message>
    <message>
        <source>this device has no &apos;property&apos; element: it produces no device</source>
        <translation>dieses Gerät hat kein &apos;property&apos;-Element: es ergibt kein Gerät</translation>
    </message>
    <message>
        <source>UDI %1 is given again (first at line %2): this later device replaces that one</source>
        <translation>UDI %1 ist erneut angegeben (zuerst in Zeile %2): dieses spätere Gerät ersetzt jenes</translation>
    </message>
    <message>
        <source>device without a &apos;udi&apos; attribute: its UDI is empty, and no device handle reaches it</source>
        <translation>Gerät ohne Attribut &apos;udi&apos;: seine UDI ist leer, und kein Geräte-Handle erreicht es</translation>
    </message>
    <message>
        <source>UDI %1 does not begin with %2: the backend lists it, but no device handle reaches it; did you mean %3?</source>
        <translation>UDI %1 beginnt nicht mit %2: das Backend führt sie auf, aber kein Geräte-Handle erreicht das Gerät; meinten Sie %3?</translation>
    </message>
    <message>
        <source>&apos;interfaces&apos; has an empty entry (a comma too many)</source>
        <translation>&apos;interfaces&apos; hat einen leeren Eintrag (ein Komma zu viel)</translation>
    </message>
    <message>
        <source>interface %1 names no type: entries are split at bare commas and not trimmed; write %2</source>
        <translation>Schnittstelle %1 bezeichnet keinen Typ: Einträge werden an bloßen Kommas getrennt und nicht beschnitten; schreiben Sie %2</translation>
    </message>
    <message>
        <source>interface %1 names no type (names are case-sensitive); did you mean &apos;%2&apos;?</source>
        <translation>Schnittstelle %1 bezeichnet keinen Typ (Groß- und Kleinschreibung zählt); meinten Sie &apos;%2&apos;?</translation>
    </message>
    <message>
        <source>interface %1 names no type; did you mean &apos;%2&apos;?</source>
        <translation>Schnittstelle %1 bezeichnet keinen Typ; meinten Sie &apos;%2&apos;?</translation>
    </message>
    <message>
        <source>interface %1 names no type; the types are %2</source>
        <translation>Schnittstelle %1 bezeichnet keinen Typ; die Typen sind %2</translation>
    </message>
    <message>
        <source>key %1 is read only by %2, which &apos;interfaces&apos; does not name</source>
        <translation>Schlüssel %1 wird nur von %2 gelesen, was &apos;interfaces&apos; nicht nennt</translation>
    </message>
    <message>
        <source>no capability of this device reads key %1</source>
        <translation>keine Fähigkeit dieses Geräts liest den Schlüssel %1</translation>
    </message>
    <message>
        <source> (raw properties keep it)</source>
        <translation> (die Rohwerte behalten ihn)</translation>
    </message>
    <message>
        <source>%1 of %2 is not a boolean: it reads as %3 (only an empty text, &apos;0&apos; and &apos;false&apos; read as false)</source>
        <translation>%1 von %2 ist kein Wahrheitswert: es wird als %3 gelesen (nur ein leerer Text, &apos;0&apos; und &apos;false&apos; werden als false gelesen)</translation>
    </message>
    <message>
        <source>%1 of %2 is not a decimal number with a point: it reads as 0</source>
        <translation>%1 von %2 ist keine Dezimalzahl mit Punkt: es wird als 0 gelesen</translation>
    </message>
    <message>
        <source>%1 of %2 is not a URL: %3</source>
        <translation>%1 von %2 ist keine URL: %3</translation>
    </message>
    <message>
        <source>%1 is not a word of %2: it reads as the fall-back</source>
        <translation>%1 ist kein Wort von %2: es wird als der Ersatzwert gelesen</translation>
    </message>
    <message>
        <source>; the words are %1</source>
        <translation>; die Wörter sind %1</translation>
    </message>
    <message>
        <source>a 32-bit integer</source>
        <translation>eine 32-Bit-Ganzzahl</translation>
    </message>
    <message>
        <source>a 64-bit integer</source>
        <translation>eine 64-Bit-Ganzzahl</translation>
    </message>
    <message>
        <source>an unsigned 64-bit integer</source>
        <translation>eine vorzeichenlose 64-Bit-Ganzzahl</translation>
    </message>
    <message>
        <source>%1 of %2 does not fit %3: it reads as 0</source>
        <translation>%1 von %2 passt nicht in %3: es wird als 0 gelesen</translation>
    </message>
    <message>
        <source>%1 of %2 is not a decimal integer: it reads as 0</source>
        <translation>%1 von %2 ist keine dezimale Ganzzahl: es wird als 0 gelesen</translation>
    </message>
    <message>
        <source>%1 has an empty entry (a comma too many)%2</source>
        <translation>%1 hat einen leeren Eintrag (ein Komma zu viel)%2</translation>
    </message>
    <message>
        <source>: it reads as 0</source>
        <translation>: er wird als 0 gelesen</translation>
    </message>
    <message>
        <source>entry %1 of %2 is dropped: the list is split at bare commas and entries are not trimmed; write %3</source>
        <translation>Eintrag %1 von %2 fällt weg: die Liste wird an bloßen Kommas getrennt und Einträge werden nicht beschnitten; schreiben Sie %3</translation>
    </message>
    <message>
        <source>entry %1 of %2 is not a word of its table and adds nothing</source>
        <translation>Eintrag %1 von %2 ist kein Wort seiner Tabelle und fügt nichts hinzu</translation>
    </message>
    <message>
        <source>entry %1 of %2 keeps its blanks: the list is split at bare commas and entries are not trimmed; write %3</source>
        <translation>Eintrag %1 von %2 behält seine Leerzeichen: die Liste wird an bloßen Kommas getrennt und Einträge werden nicht beschnitten; schreiben Sie %3</translation>
    </message>
    <message>
        <source>entry %1 of %2 is not a decimal integer that fits 32 bits: it reads as 0</source>
        <translation>Eintrag %1 von %2 ist keine dezimale Ganzzahl, die in 32 Bit passt: er wird als 0 gelesen</translation>
    </message>
    <message>
        <source>parent %1 names no device of this file</source>
        <translation>Elterngerät %1 bezeichnet kein Gerät dieser Datei</translation>
    </message>
    <message>
        <source>; did you mean %1?</source>
        <translation>; meinten Sie %1?</translation>
    </message>
    <message>
        <source>the parents form a cycle (%1 -&gt; %2): these devices have no root</source>
        <translation>die Elterngeräte bilden einen Zyklus (%1 -&gt; %2): diese Geräte haben keine Wurzel</translation>
    </message>
    <message>
        <source>check needs at least one FILE</source>
        <translation>check braucht mindestens eine FILE</translation>
    </message>
    <message numerus="yes">
        <source>%n error(s)</source>
        <translation>
            <numerusform>%n Fehler</numerusform>
            <numerusform>%n Fehler</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n warning(s)</source>
        <translation>
            <numerusform>%n Warnung</numerusform>
            <numerusform>%n Warnungen</numerusform>
        </translation>
    </message>
    <message>
        <source>cannot read the file: it does not exist</source>
        <translation>die Datei lässt sich nicht lesen: sie existiert nicht</translation>
    </message>
    <message>
        <source>cannot read the file: it is a directory</source>
        <translation>die Datei lässt sich nicht lesen: sie ist ein Verzeichnis</translation>
    </message>
    <message>
        <source>cannot read the file: it is not a regular file</source>
        <translation>die Datei lässt sich nicht lesen: sie ist keine reguläre Datei</translation>
    </message>
    <message>
        <source>the file is larger than the library can load (2 GiB)</source>
        <translation>die Datei ist größer, als die Bibliothek laden kann (2 GiB)</translation>
    </message>
    <message>
        <source>cannot read the file: %1</source>
        <translation>die Datei lässt sich nicht lesen: %1</translation>
    </message>
    <message>
        <source>the file holds binary data, not a machine description</source>
        <translation>die Datei enthält Binärdaten, keine Maschinenbeschreibung</translation>
    </message>
    <message>
        <source>elements nest more than %1 levels deep; the library refuses such a file</source>
        <translation>Elemente sind mehr als %1 Ebenen tief verschachtelt; die Bibliothek lehnt eine solche Datei ab</translation>
    </message>
    <message>
        <source>not well-formed XML: %1</source>
        <translation>kein wohlgeformtes XML: %1</translation>
    </message>
    <message>
        <source> or </source>
        <translation> oder </translation>
    </message>
    <message>
        <source>devices coming and going, changing and being mounted, as it happens</source>
        <translation>Geräte, die kommen und gehen, sich ändern und eingehängt werden, während es geschieht</translation>
    </message>
    <message>
        <source>%1 reads no backend through --backend</source>
        <translation>%1 liest kein Backend über --backend</translation>
    </message>
    <message>
        <source>at %1</source>
        <translation>unter %1</translation>
    </message>
    <message>
        <source>monitor takes no arguments, not &apos;%1&apos;</source>
        <translation>monitor nimmt keine Argumente, auch nicht &apos;%1&apos;</translation>
    </message>
    <message>
        <source>cannot watch for interruptions: %1</source>
        <translation>Unterbrechungen lassen sich nicht überwachen: %1</translation>
    </message>
    <message>
        <source>watching the devices; interrupt (Ctrl+C) to stop</source>
        <translation>die Geräte werden beobachtet; zum Beenden unterbrechen (Ctrl+C)</translation>
    </message>
    <message>
        <source>its capabilities differ on &apos;%1&apos;, which the format holds once</source>
        <translation>seine Fähigkeiten unterscheiden sich in &apos;%1&apos;, das das Format nur einmal hält</translation>
    </message>
    <message>
        <source>the format has no text for %1</source>
        <translation>das Format hat keinen Text für %1</translation>
    </message>
    <message>
        <source>The description</source>
        <translation>Die Beschreibung</translation>
    </message>
    <message>
        <source>the format has one name for the product and the description</source>
        <translation>das Format hat einen Namen für Produkt und Beschreibung</translation>
    </message>
    <message>
        <source>the format holds one protocol</source>
        <translation>das Format hält ein Protokoll</translation>
    </message>
    <message>
        <source>the format holds the driver gphoto or none</source>
        <translation>das Format hält den Treiber gphoto oder keinen</translation>
    </message>
    <message>
        <source>no property of the capability gives it</source>
        <translation>keine Eigenschaft der Fähigkeit gibt es an</translation>
    </message>
    <message>
        <source>Writes the devices of the real backends as a machine description: those of
--backend NAME, else of $KALDO_BACKENDS, else of the platform&apos;s own backend
(on Linux the machine this runs on: its disks, volumes, batteries,
processors, cameras, media players and mounted network shares). The fake
backend that loads it answers as the live backends did; what the format
cannot hold is left out with a note. --json writes the same devices as JSON
instead (not loadable by the library).</source>
        <translation>Schreibt die Geräte der echten Backends als Maschinenbeschreibung: die von
--backend NAME, sonst von $KALDO_BACKENDS, sonst vom eigenen Backend der
Plattform (unter Linux die Maschine, auf der es läuft: ihre Platten,
Datenträger, Akkus, Prozessoren, Kameras, Medienspieler und eingehängten
Netzwerkfreigaben). Das Fake-Backend, das sie lädt, antwortet, wie die echten
Backends antworteten; was das Format nicht halten kann, fehlt, mit einem Hinweis.
--json schreibt stattdessen dieselben Geräte als JSON (nicht von der Bibliothek
ladbar).</translation>
    </message>
    <message numerus="yes">
        <source>%1 of %n devices is not recorded exactly: %2</source>
        <translation>
            <numerusform>%1 von %n Gerät ist nicht genau aufgezeichnet: %2</numerusform>
            <numerusform>%1 von %n Geräten ist nicht genau aufgezeichnet: %2</numerusform>
        </translation>
    </message>
    <message>
        <source>no machine description and no backend: give --machine FILE or --backend NAME, or set KALDO_FAKEHW or KALDO_BACKENDS; without one there are no devices</source>
        <translation>keine Maschinenbeschreibung und kein Backend: geben Sie --machine FILE oder --backend NAME an oder setzen Sie KALDO_FAKEHW oder KALDO_BACKENDS; ohne eines davon gibt es keine Geräte</translation>
    </message>
    <message>
        <source>Show the devices of the real backends NAME (a comma-separated list: linux, platform) as well, instead of those that $KALDO_BACKENDS names.</source>
        <translation>Auch die Geräte der echten Backends NAME zeigen (eine durch Kommas getrennte Liste: linux, platform) statt derer, die $KALDO_BACKENDS nennt.</translation>
    </message>
    <message>
        <source>done</source>
        <translation>erledigt</translation>
    </message>
    <message>
        <source>not authorized</source>
        <translation>nicht berechtigt</translation>
    </message>
    <message>
        <source>the device is busy</source>
        <translation>das Gerät ist belegt</translation>
    </message>
    <message>
        <source>the operation failed</source>
        <translation>der Vorgang ist fehlgeschlagen</translation>
    </message>
    <message>
        <source>canceled</source>
        <translation>abgebrochen</translation>
    </message>
    <message>
        <source>an option is not permitted</source>
        <translation>eine Option ist nicht erlaubt</translation>
    </message>
    <message>
        <source>a driver is missing</source>
        <translation>ein Treiber fehlt</translation>
    </message>
    <message>
        <source>The volume to mount: its UDI, the last part of it, or its device node such as /dev/sdb1.</source>
        <translation>Der einzuhängende Datenträger: seine UDI, ihr letzter Teil oder sein Geräteknoten wie /dev/sdb1.</translation>
    </message>
    <message>
        <source>Mounts a volume&apos;s file system through its backend (the Linux backend asks
UDisks2, and polkit decides whether you may), waits for the outcome and says
where the volume is mounted.</source>
        <translation>Hängt das Dateisystem eines Datenträgers über sein Backend ein (das Linux-Backend
bittet UDisks2 darum, und polkit entscheidet, ob Sie es dürfen), wartet auf das
Ergebnis und sagt, wo der Datenträger eingehängt ist.</translation>
    </message>
    <message>
        <source>The volume to unmount: its UDI, the last part of it, its device node, or a path on it, such as its mount point.</source>
        <translation>Der auszuhängende Datenträger: seine UDI, ihr letzter Teil, sein Geräteknoten oder ein Pfad auf ihm, etwa sein Einhängepunkt.</translation>
    </message>
    <message>
        <source>Unmounts a volume&apos;s file system through its backend and waits for the outcome.</source>
        <translation>Hängt das Dateisystem eines Datenträgers über sein Backend aus und wartet auf das Ergebnis.</translation>
    </message>
    <message>
        <source>The optical drive to eject: its UDI, the last part of it, its device node such as /dev/sr0, or the disc in it.</source>
        <translation>Das optische Laufwerk, dessen Medium ausgeworfen werden soll: seine UDI, ihr letzter Teil, sein Geräteknoten wie /dev/sr0 oder die Disc darin.</translation>
    </message>
    <message>
        <source>Ejects the medium of an optical drive through its backend and waits for the outcome.</source>
        <translation>Wirft das Medium eines optischen Laufwerks über sein Backend aus und wartet auf das Ergebnis.</translation>
    </message>
    <message>
        <source>%1 needs a DEVICE</source>
        <translation>%1 braucht ein DEVICE</translation>
    </message>
    <message>
        <source>%1 takes one DEVICE, not %2</source>
        <translation>%1 nimmt ein DEVICE, nicht %2</translation>
    </message>
    <message>
        <source>%1 has no storage access to mount</source>
        <translation>%1 hat keinen Speicherzugriff, der sich einhängen ließe</translation>
    </message>
    <message>
        <source>%1 has no storage access to unmount</source>
        <translation>%1 hat keinen Speicherzugriff, der sich aushängen ließe</translation>
    </message>
    <message>
        <source>%1 is no optical drive, nor a disc in one</source>
        <translation>%1 ist weder ein optisches Laufwerk noch eine Disc in einem</translation>
    </message>
    <message>
        <source>its backend did not start it</source>
        <translation>sein Backend hat es nicht begonnen</translation>
    </message>
    <message>
        <source>cannot mount %1: %2</source>
        <translation>%1 lässt sich nicht einhängen: %2</translation>
    </message>
    <message>
        <source>cannot unmount %1: %2</source>
        <translation>%1 lässt sich nicht aushängen: %2</translation>
    </message>
    <message>
        <source>cannot eject %1: %2</source>
        <translation>%1 lässt sich nicht auswerfen: %2</translation>
    </message>
    <message>
        <source>%1 mounted at %2</source>
        <translation>%1 eingehängt unter %2</translation>
    </message>
    <message>
        <source>%1 unmounted</source>
        <translation>%1 ausgehängt</translation>
    </message>
    <message>
        <source>%1 ejected</source>
        <translation>%1 ausgeworfen</translation>
    </message>
    <message>
        <source>could not mount %1: %2</source>
        <translation>%1 konnte nicht eingehängt werden: %2</translation>
    </message>
    <message>
        <source>could not unmount %1: %2</source>
        <translation>%1 konnte nicht ausgehängt werden: %2</translation>
    </message>
    <message>
        <source>could not eject %1: %2</source>
        <translation>%1 konnte nicht ausgeworfen werden: %2</translation>
    </message>
    <message>
        <source>mounts the volume DEVICE and says where</source>
        <translation>hängt den Datenträger DEVICE ein und sagt, wo</translation>
    </message>
    <message>
        <source>unmounts the volume DEVICE</source>
        <translation>hängt den Datenträger DEVICE aus</translation>
    </message>
    <message>
        <source>ejects the medium of the optical drive DEVICE</source>
        <translation>wirft das Medium des optischen Laufwerks DEVICE aus</translation>
    </message>
    <message>
        <source>it is mounted already, at %1</source>
        <translation>es ist bereits eingehängt, unter %1</translation>
    </message>
    <message>
        <source>it is not mounted</source>
        <translation>es ist nicht eingehängt</translation>
    </message>
    <message>
        <source>it is a network share</source>
        <translation>es ist eine Netzwerkfreigabe</translation>
    </message>
    <message>
        <source>it is an encrypted container</source>
        <translation>es ist ein verschlüsselter Container</translation>
    </message>
    <message>
        <source>it holds no file system</source>
        <translation>es enthält kein Dateisystem</translation>
    </message>
    <message>
        <source>
With --json the outcome, a failure too, is a JSON object on standard output.</source>
        <translation>
Mit --json ist das Ergebnis, auch ein Fehlschlag, ein JSON-Objekt auf der Standardausgabe.</translation>
    </message>
    <message numerus="yes">
        <source>%n byte(s)</source>
        <translation>
            <numerusform>%n Byte</numerusform>
            <numerusform>%n Bytes</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 (%2 bytes)</source>
        <translation>%1 (%2 Bytes)</translation>
    </message>
    <message>
        <source>unknown (%1)</source>
        <translation>unbekannt (%1)</translation>
    </message>
    <message>
        <source>NAME</source>
        <translation>NAME</translation>
    </message>
    <message>
        <source>PRODUCT</source>
        <translation>PRODUKT</translation>
    </message>
    <message>
        <source>NODE</source>
        <translation>KNOTEN</translation>
    </message>
    <message>
        <source>SIZE</source>
        <translation>GRÖSSE</translation>
    </message>
    <message>
        <source>MOUNTPOINT</source>
        <translation>EINHÄNGEPUNKT</translation>
    </message>
    <message>
        <source>Lists every device with its UDI, product, vendor, parent, icon and interfaces
(GenericInterface, which every device offers, is left out of the text). --tree
shows one line for each device below its parent, with its device node, size
and mount point.</source>
        <translation>Listet jedes Gerät mit UDI, Produkt, Hersteller, Elterngerät, Symbol und
Schnittstellen auf (GenericInterface, das jedes Gerät anbietet, fehlt im Text).
--tree zeigt eine Zeile für jedes Gerät unter seinem Elterngerät, mit
Geräteknoten, Größe und Einhängepunkt.</translation>
    </message>
    <message>
        <source>--machine and --backend may follow the command as well, where it reads them;
&apos;kaldo-hardware COMMAND --help&apos; shows a command&apos;s options. Every command takes
--json to write its result as JSON. Exit status: 0 success, 1 a fault was found
(an unknown device, a bad file, an error in a checked file, an action that
failed or was refused, a query that matched no device, an output that cannot be
written), 2 a usage error or a query that does not parse.</source>
        <translation>--machine und --backend dürfen auch nach dem Befehl stehen, wo er sie liest;
&apos;kaldo-hardware BEFEHL --help&apos; zeigt die Optionen eines Befehls. Jeder Befehl
nimmt --json, um sein Ergebnis als JSON zu schreiben. Exit-Status: 0 Erfolg, 1 ein
Fehler wurde gefunden (ein unbekanntes Gerät, eine fehlerhafte Datei, ein Fehler
in einer geprüften Datei, eine fehlgeschlagene oder abgelehnte Aktion, eine
Abfrage, auf die kein Gerät zutraf, eine Ausgabe, die sich nicht schreiben
lässt), 2 ein Aufruffehler oder eine Abfrage, die sich nicht parsen lässt.</translation>
    </message>
    <message>
        <source>Show the devices as the tree of their parents, one line each: the last part of its UDI, its product, device node, size and mount point.</source>
        <translation>Die Geräte als Baum ihrer Elterngeräte anzeigen, eine Zeile je Gerät: der letzte Teil seiner UDI, sein Produkt, Geräteknoten, Größe und Einhängepunkt.</translation>
    </message>
    <message>
        <source>Show whole UDIs in the tree, not their last parts.</source>
        <translation>Im Baum ganze UDIs zeigen, nicht ihre letzten Teile.</translation>
    </message>
    <message>
        <source>Show the version of Kaldo.</source>
        <translation>Die Version von Kaldo anzeigen.</translation>
    </message>
    <message>
        <source>Lists the devices that match PREDICATE (words after the first are joined to it
with spaces); the exit status is 1 when none does. A PREDICATE that does not
parse is an error: the parser&apos;s message and where it stopped go to standard
error, and the exit status is 2.</source>
        <translation>Listet die Geräte auf, auf die PREDICATE zutrifft (Wörter nach dem ersten werden
mit Leerzeichen angehängt); trifft es auf keines zu, ist der Exit-Status 1. Ein
PREDICATE, das sich nicht parsen lässt, ist ein Fehler: die Meldung des Parsers
und die Stelle, an der er anhielt, gehen auf die Standardfehlerausgabe, und der
Exit-Status ist 2.</translation>
    </message>
    <message>
        <source>there is no backend</source>
        <translation>es gibt kein Backend</translation>
    </message>
    <message>
        <source>the backends are %1</source>
        <translation>die Backends sind %1</translation>
    </message>
    <message>
        <source>--backend names no backend &apos;%1&apos; (%2)</source>
        <translation>--backend nennt kein Backend &apos;%1&apos; (%2)</translation>
    </message>
    <message>
        <source>$KALDO_BACKENDS names no backend &apos;%1&apos; (%2)</source>
        <translation>$KALDO_BACKENDS nennt kein Backend &apos;%1&apos; (%2)</translation>
    </message>
    <message>
        <source>unknown option &apos;%1&apos;</source>
        <translation>unbekannte Option &apos;%1&apos;</translation>
    </message>
    <message>
        <source>unknown option &apos;%1&apos;; did you mean &apos;%2&apos;?</source>
        <translation>unbekannte Option &apos;%1&apos;; meinten Sie &apos;%2&apos;?</translation>
    </message>
    <message>
        <source>attribute %1 of &apos;%2&apos; is ignored</source>
        <translation>Attribut %1 von &apos;%2&apos; wird ignoriert</translation>
    </message>
    <message>
        <source>the text of &apos;broken&apos; is ignored: the element alone breaks the device</source>
        <translation>der Text von &apos;broken&apos; wird ignoriert: schon das Element macht das Gerät defekt</translation>
    </message>
    <message>
        <source>&apos;%1&apos; without a &apos;serial&apos; attribute is not read</source>
        <translation>&apos;%1&apos; ohne Attribut &apos;serial&apos; wird nicht gelesen</translation>
    </message>
    <message>
        <source>serial %1 of &apos;%2&apos; is no number from 1: it is not read</source>
        <translation>Nummer %1 von &apos;%2&apos; ist keine Zahl ab 1: es wird nicht gelesen</translation>
    </message>
    <message>
        <source>serial %1 is not greater than the device&apos;s serial before (%2): a watching application takes it for one it has seen</source>
        <translation>Nummer %1 ist nicht größer als die vorige Nummer des Geräts (%2): eine beobachtende Anwendung hält es für eines, das sie schon kennt</translation>
    </message>
    <message>
        <source>&apos;condition&apos; without a &apos;name&apos; attribute raises a condition without a name</source>
        <translation>&apos;condition&apos; ohne Attribut &apos;name&apos; meldet eine Bedingung ohne Namen</translation>
    </message>
    <message>
        <source>action %1 of &apos;done&apos; is none: it is not read</source>
        <translation>Aktion %1 von &apos;done&apos; gibt es nicht: es wird nicht gelesen</translation>
    </message>
    <message>
        <source>&apos;done&apos; without an &apos;action&apos; attribute is not read</source>
        <translation>&apos;done&apos; ohne Attribut &apos;action&apos; wird nicht gelesen</translation>
    </message>
    <message>
        <source>; the actions are %1</source>
        <translation>; die Aktionen sind %1</translation>
    </message>
    <message>
        <source>outcome %1 is no outcome: it reads as OperationFailed</source>
        <translation>Ergebnis %1 ist kein Ergebnis: es wird als OperationFailed gelesen</translation>
    </message>
    <message>
        <source>; the outcomes are %1</source>
        <translation>; die Ergebnisse sind %1</translation>
    </message>
    <message>
        <source>element %1 is ignored: a timeline holds the steps plug, unplug, set, mount, unmount, condition and done, and a step its &apos;property&apos; and &apos;remove&apos; elements</source>
        <translation>Element %1 wird ignoriert: ein Zeitverlauf enthält die Schritte plug, unplug, set, mount, unmount, condition und done, und ein Schritt seine Elemente &apos;property&apos; und &apos;remove&apos;</translation>
    </message>
    <message>
        <source>attribute %1 is ignored</source>
        <translation>Attribut %1 wird ignoriert</translation>
    </message>
    <message>
        <source>the attribute &apos;time&apos; is missing: the step is taken at the time of the one before</source>
        <translation>das Attribut &apos;time&apos; fehlt: der Schritt gilt zur Zeit des vorigen</translation>
    </message>
    <message>
        <source>the attribute &apos;key&apos; is missing: the element is not read</source>
        <translation>das Attribut &apos;key&apos; fehlt: das Element wird nicht gelesen</translation>
    </message>
    <message>
        <source>the attribute &apos;%1&apos; is missing: the step is not replayed</source>
        <translation>das Attribut &apos;%1&apos; fehlt: der Schritt wird nicht wiedergegeben</translation>
    </message>
    <message>
        <source>time %1 is no number of milliseconds: the step is taken at the time of the one before</source>
        <translation>Zeit %1 ist keine Zahl von Millisekunden: der Schritt gilt zur Zeit des vorigen</translation>
    </message>
    <message>
        <source>time %1 is earlier than that of the step before: the step is taken at that time</source>
        <translation>Zeit %1 liegt vor der des vorigen Schritts: der Schritt gilt zu dessen Zeit</translation>
    </message>
    <message>
        <source>action %1 is none: the step is not replayed</source>
        <translation>Aktion %1 gibt es nicht: der Schritt wird nicht wiedergegeben</translation>
    </message>
    <message>
        <source>the root element is not &apos;timeline&apos;: this is no timeline</source>
        <translation>das Wurzelelement ist nicht &apos;timeline&apos;: das ist kein Zeitverlauf</translation>
    </message>
    <message>
        <source>the timeline says no version; this tool reads version %1</source>
        <translation>der Zeitverlauf nennt keine Version; dieses Werkzeug liest Version %1</translation>
    </message>
    <message>
        <source>timeline version %1 is not one this tool reads (it reads version %2)</source>
        <translation>Zeitverlauf-Version %1 liest dieses Werkzeug nicht (es liest Version %2)</translation>
    </message>
    <message>
        <source>%1 is present already at this step: a device is plugged once</source>
        <translation>%1 ist bei diesem Schritt schon vorhanden: ein Gerät wird einmal angeschlossen</translation>
    </message>
    <message>
        <source>UDI %1 does not begin with %2: no device handle reaches it</source>
        <translation>UDI %1 beginnt nicht mit %2: kein Geräte-Handle erreicht es</translation>
    </message>
    <message>
        <source>this step plugs a device without a property, which is no device</source>
        <translation>dieser Schritt schließt ein Gerät ohne Eigenschaft an, was kein Gerät ist</translation>
    </message>
    <message>
        <source>%1 is not present at this step: the machine has no such device, or it went before</source>
        <translation>%1 ist bei diesem Schritt nicht vorhanden: die Maschine hat kein solches Gerät, oder es ist vorher verschwunden</translation>
    </message>
    <message>
        <source>Machine descriptions, timelines and recordings to check.</source>
        <translation>Zu prüfende Maschinenbeschreibungen, Zeitverläufe und Aufzeichnungen.</translation>
    </message>
    <message>
        <source>Reports, one per line as FILE:LINE:COLUMN: error|warning: message, what the library
would silently drop or misread in each machine description. A file whose root
element is &apos;timeline&apos; is checked as a timeline; a folder with a timeline.xml
as a recording, its machine.xml and its timeline.xml, each step against the
devices present then.
Exit status 0 when no error is found (warnings allowed), 1 when any is, 2 on
usage errors.</source>
        <translation>Meldet, je eine Zeile als FILE:LINE:COLUMN: error|warning: Meldung, was die Bibliothek
in jeder Maschinenbeschreibung stillschweigend verwerfen oder falsch lesen würde.
Eine Datei mit dem Wurzelelement &apos;timeline&apos; wird als Zeitverlauf geprüft; ein Ordner
mit einer timeline.xml als Aufzeichnung: seine machine.xml und seine timeline.xml,
jeder Schritt gegen die Geräte, die dann vorhanden sind.
Exit-Status 0, wenn kein Fehler gefunden wird (Warnungen erlaubt), 1, wenn einer
gefunden wird, 2 bei Aufruffehlern.</translation>
    </message>
    <message>
        <source>&apos;%1&apos; names %2 devices (%3): name one of them by its UDI</source>
        <translation>&apos;%1&apos; nennt %2 Geräte (%3): nennen Sie eines davon mit seiner UDI</translation>
    </message>
    <message>
        <source>plug, unplug, set, raise, lock, unlock or break.</source>
        <translation>plug, unplug, set, raise, lock, unlock oder break.</translation>
    </message>
    <message>
        <source>The machine description to change.</source>
        <translation>Die zu ändernde Maschinenbeschreibung.</translation>
    </message>
    <message>
        <source>Changes the machine description FILE as the fake backend&apos;s test surface changes
the machine, so that every application that watches it (KALDO_FAKEHW_WATCH=1)
sees the change:
  plug FILE --udi UDI [--property KEY=VALUE]...   a new device
  plug FILE --from OTHER DEVICE...                the devices of another machine
                                                  description, and those below them
  unplug FILE DEVICE...                           the devices and those below them
  set FILE DEVICE KEY=VALUE... [--remove KEY]...  properties
  raise FILE DEVICE CONDITION [REASON]            a condition
  lock FILE DEVICE [REASON], unlock FILE DEVICE   the lock
  break FILE DEVICE [--repair]                    the broken state
Each DEVICE is named as details takes it (a UDI, its last part, a device node).
The file is replaced at once (a new file beside it, renamed over it), and left as
it was when the change would make check find an error in it, which is said.
Events (conditions) are numbered in the file, so that a watcher tells new ones.</source>
        <translation>Ändert die Maschinenbeschreibung FILE so, wie die Testschnittstelle des Fake-Backends
die Maschine ändert, sodass jede Anwendung, die sie beobachtet
(KALDO_FAKEHW_WATCH=1), die Änderung sieht:
  plug FILE --udi UDI [--property KEY=VALUE]...   ein neues Gerät
  plug FILE --from OTHER DEVICE...                die Geräte einer anderen Maschinen-
                                                  beschreibung, mit denen darunter
  unplug FILE DEVICE...                           die Geräte und die darunter
  set FILE DEVICE KEY=VALUE... [--remove KEY]...  Eigenschaften
  raise FILE DEVICE CONDITION [REASON]            eine Bedingung
  lock FILE DEVICE [REASON], unlock FILE DEVICE   die Sperre
  break FILE DEVICE [--repair]                    den Defekt
Jedes DEVICE wird genannt, wie details es nimmt (eine UDI, ihr letzter Teil, ein
Geräteknoten). Die Datei wird auf einmal ersetzt (eine neue Datei daneben, über sie
umbenannt) und bleibt, wie sie war, wenn check nach der Änderung einen Fehler darin
fände, was gesagt wird. Ereignisse (Bedingungen) werden in der Datei nummeriert, damit
ein Beobachter neue erkennt.</translation>
    </message>
    <message>
        <source>fake needs an ACTION: plug, unplug, set, raise, lock, unlock or break</source>
        <translation>fake braucht eine ACTION: plug, unplug, set, raise, lock, unlock oder break</translation>
    </message>
    <message>
        <source>fake has no action &apos;%1&apos;</source>
        <translation>fake hat keine Aktion &apos;%1&apos;</translation>
    </message>
    <message>
        <source>fake %1 needs a FILE</source>
        <translation>fake %1 braucht eine FILE</translation>
    </message>
    <message>
        <source>fake %1 takes no --%2: %3</source>
        <translation>fake %1 nimmt kein --%2: %3</translation>
    </message>
    <message>
        <source>fake plug takes --udi UDI with its --property options, or --from FILE with the DEVICE... to copy: %1</source>
        <translation>fake plug nimmt --udi UDI mit seinen --property-Optionen oder --from FILE mit den zu kopierenden DEVICE...: %1</translation>
    </message>
    <message>
        <source>wrong number of arguments: %1</source>
        <translation>falsche Zahl von Argumenten: %1</translation>
    </message>
    <message>
        <source>cannot change %1: another program is changing it</source>
        <translation>%1 lässt sich nicht ändern: ein anderes Programm ändert die Datei</translation>
    </message>
    <message>
        <source>cannot read %1: %2</source>
        <translation>%1 lässt sich nicht lesen: %2</translation>
    </message>
    <message>
        <source>--property takes KEY=VALUE, not &apos;%1&apos;</source>
        <translation>--property nimmt KEY=VALUE, nicht &apos;%1&apos;</translation>
    </message>
    <message>
        <source>%1 has the device %2 already</source>
        <translation>%1 hat das Gerät %2 schon</translation>
    </message>
    <message>
        <source>fake set needs a KEY=VALUE or a --remove KEY: %1</source>
        <translation>fake set braucht ein KEY=VALUE oder ein --remove KEY: %1</translation>
    </message>
    <message>
        <source>fake set takes KEY=VALUE, not &apos;%1&apos;</source>
        <translation>fake set nimmt KEY=VALUE, nicht &apos;%1&apos;</translation>
    </message>
    <message>
        <source>%1 would then have an error: %2</source>
        <translation>%1 hätte dann einen Fehler: %2</translation>
    </message>
    <message>
        <source>%1 is left as it was</source>
        <translation>%1 bleibt, wie es war</translation>
    </message>
    <message>
        <source>changes a watched machine description: plug, unplug, set, ...</source>
        <translation>ändert eine beobachtete Maschinenbeschreibung: plug, unplug, set, ...</translation>
    </message>
    <message>
        <source>runs a program on a recorded session, replayed step by step</source>
        <translation>führt ein Programm auf einer Aufzeichnung aus, Schritt für Schritt wiedergegeben</translation>
    </message>
    <message>
        <source>Shows what Kaldo makes of a machine description or of the machine it runs on,
checks machine descriptions, records the machine it runs on as one, mounts,
unmounts and ejects its storage, changes machine descriptions that applications
watch, and records sessions and replays them into programs.</source>
        <translation>Zeigt, was Kaldo aus einer Maschinenbeschreibung oder der Maschine macht, auf der
es läuft, prüft Maschinenbeschreibungen, zeichnet die Maschine, auf der es läuft,
als eine auf, hängt ihre Datenträger ein und aus und wirft sie aus, ändert
Maschinenbeschreibungen, die Anwendungen beobachten, und zeichnet Sitzungen auf
und gibt sie in Programmen wieder.</translation>
    </message>
    <message>
        <source>a command is missing: list, details, query, monitor, check, record, mount, unmount, eject, fake or replay</source>
        <translation>ein Befehl fehlt: list, details, query, monitor, check, record, mount, unmount, eject, fake oder replay</translation>
    </message>
    <message>
        <source>Prints what happens to the devices, as it happens, until interrupted: one line
for each device added or removed, each change of a device&apos;s raw properties
(the keys and whether they were added, modified or removed), each new value of
a figure of its interfaces (a battery&apos;s charge, state and times), each mount
and unmount and each condition a device raises, after the time (UTC) and with
the device&apos;s product and node beside its UDI. --json writes one JSON object per
line instead. --record DIR records the session as well, for replay.</source>
        <translation>Gibt aus, was mit den Geräten geschieht, während es geschieht, bis zur
Unterbrechung: eine Zeile für jedes hinzugekommene oder entfernte Gerät, jede
Änderung der Rohwerte eines Geräts (die Schlüssel und ob sie hinzugefügt,
geändert oder entfernt wurden), jeden neuen Wert einer Kennzahl seiner
Schnittstellen (Ladung, Zustand und Zeiten eines Akkus), jedes Ein- und Aushängen
und jede Bedingung, die ein Gerät meldet, nach der Uhrzeit (UTC) und mit Produkt
und Geräteknoten neben der UDI. --json schreibt stattdessen ein JSON-Objekt je
Zeile. --record DIR zeichnet die Sitzung zudem auf, zum Wiedergeben.</translation>
    </message>
    <message>
        <source>%1 is not empty: a recording goes into a new folder, or an empty one</source>
        <translation>%1 ist nicht leer: eine Aufzeichnung kommt in einen neuen oder leeren Ordner</translation>
    </message>
    <message>
        <source>%1 is no folder</source>
        <translation>%1 ist kein Ordner</translation>
    </message>
    <message>
        <source>cannot make the folder %1</source>
        <translation>der Ordner %1 lässt sich nicht anlegen</translation>
    </message>
    <message>
        <source>Record the session in the new folder DIR as well: the machine as it is at the start, as record writes it (machine.xml), and what happens to it, step by step (timeline.xml), for replay.</source>
        <translation>Die Sitzung auch im neuen Ordner DIR aufzeichnen: die Maschine, wie sie zu Beginn ist, wie record sie schreibt (machine.xml), und was mit ihr geschieht, Schritt für Schritt (timeline.xml), zum Wiedergeben.</translation>
    </message>
    <message>
        <source>plug: the UDI of the new device.</source>
        <translation>plug: die UDI des neuen Geräts.</translation>
    </message>
    <message>
        <source>plug: a property of the new device; once for each.</source>
        <translation>plug: eine Eigenschaft des neuen Geräts; einmal für jede.</translation>
    </message>
    <message>
        <source>plug: the devices DEVICE... of the machine description FILE, with the devices below them.</source>
        <translation>plug: die Geräte DEVICE... der Maschinenbeschreibung FILE, mit den Geräten darunter.</translation>
    </message>
    <message>
        <source>set: remove the property KEY; once for each.</source>
        <translation>set: die Eigenschaft KEY entfernen; einmal für jede.</translation>
    </message>
    <message>
        <source>break: mend the device instead.</source>
        <translation>break: das Gerät stattdessen reparieren.</translation>
    </message>
    <message>
        <source>Replay N times as fast as recorded (1 by default); 0: each step as soon as the program has taken the one before.</source>
        <translation>N-mal so schnell wiedergeben wie aufgezeichnet (1, wenn nicht angegeben); 0: jeden Schritt, sobald das Programm den vorigen genommen hat.</translation>
    </message>
    <message>
        <source>Replay a step each time Enter is pressed.</source>
        <translation>Einen Schritt bei jedem Druck auf die Eingabetaste wiedergeben.</translation>
    </message>
    <message>
        <source>cannot follow the reads of %1: %2</source>
        <translation>die Lesezugriffe auf %1 lassen sich nicht verfolgen: %2</translation>
    </message>
    <message>
        <source>cannot run %1: %2</source>
        <translation>%1 lässt sich nicht ausführen: %2</translation>
    </message>
    <message>
        <source>waiting for the program to read the machine description</source>
        <translation>warte darauf, dass das Programm die Maschinenbeschreibung liest</translation>
    </message>
    <message>
        <source>waiting for the program to take step %1</source>
        <translation>warte darauf, dass das Programm Schritt %1 nimmt</translation>
    </message>
    <message>
        <source>step %1 of %2 at %3 s: %4; press Enter</source>
        <translation>Schritt %1 von %2 bei %3 s: %4; drücken Sie die Eingabetaste</translation>
    </message>
    <message>
        <source>the program ended after %1 of %2 steps</source>
        <translation>das Programm endete nach %1 von %2 Schritten</translation>
    </message>
    <message>
        <source>The recording: a folder that monitor --record wrote.</source>
        <translation>Die Aufzeichnung: ein Ordner, den monitor --record geschrieben hat.</translation>
    </message>
    <message>
        <source>The program to run on it, with its arguments, after --.</source>
        <translation>Das Programm, das darauf laufen soll, mit seinen Argumenten, nach --.</translation>
    </message>
    <message>
        <source>Runs PROGRAM on the recorded session DIR: with KALDO_FAKEHW naming a working
copy of the recorded machine and KALDO_FAKEHW_WATCH=1, so that its fake backend
follows the copy, and KALDO_BACKENDS unset. The steps of the timeline are
applied to the copy at the recorded pace, counted from the program&apos;s first read
of it, and each only once the program has read the one before: it sees the
signals of every step, in order. --json writes, after the program has ended,
how many steps it took. Exit status: the program&apos;s; 1 when a signal ended it,
the recording has an error or the program cannot be run; 2 on usage errors.</source>
        <translation>Führt PROGRAM auf der Aufzeichnung DIR aus: mit KALDO_FAKEHW, das eine Arbeitskopie
der aufgezeichneten Maschine nennt, und KALDO_FAKEHW_WATCH=1, damit sein Fake-Backend
der Kopie folgt, und ohne KALDO_BACKENDS. Die Schritte des Zeitverlaufs werden im
aufgezeichneten Takt auf die Kopie angewandt, gezählt ab dem ersten Lesen durch das
Programm, und jeder erst, wenn das Programm den vorigen gelesen hat: es sieht die
Signale jedes Schritts, in ihrer Reihenfolge. --json schreibt nach dem Ende des
Programms, wie viele Schritte es genommen hat. Exit-Status: der des Programms; 1,
wenn ein Signal es beendet hat, die Aufzeichnung einen Fehler hat oder das Programm
nicht laufen kann; 2 bei Aufruffehlern.</translation>
    </message>
    <message>
        <source>replay needs a DIR and a PROGRAM</source>
        <translation>replay braucht ein DIR und ein PROGRAM</translation>
    </message>
    <message>
        <source>replay needs a PROGRAM to run, after --</source>
        <translation>replay braucht ein PROGRAM zum Ausführen, nach --</translation>
    </message>
    <message>
        <source>--speed takes a number from 0, not &apos;%1&apos;</source>
        <translation>--speed nimmt eine Zahl ab 0, nicht &apos;%1&apos;</translation>
    </message>
    <message>
        <source>--speed and --steps exclude each other</source>
        <translation>--speed und --steps schließen einander aus</translation>
    </message>
    <message>
        <source>the recording %1 has errors: it is not replayed</source>
        <translation>die Aufzeichnung %1 hat Fehler: sie wird nicht wiedergegeben</translation>
    </message>
    <message>
        <source>cannot make a working copy of %1: %2</source>
        <translation>von %1 lässt sich keine Arbeitskopie anlegen: %2</translation>
    </message>
</context>
</TS>

<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr" sourcelanguage="en">
<context>
    <name>Kaldo::Backends::Fake::FakeDevice</name>
    <message>
        <source>The device was removed before the operation finished.</source>
        <translation>Le périphérique a été retiré avant la fin de l&apos;opération.</translation>
    </message>
</context>
<context>
    <name>Kaldo::Backends::Linux::StorageActions</name>
    <message>
        <source>The device was removed before the operation finished.</source>
        <translation>Le périphérique a été retiré avant la fin de l&apos;opération.</translation>
    </message>
    <message>
        <source>UDisks2 is not there, or cannot do this to the device.</source>
        <translation>UDisks2 n&apos;est pas là, ou ne peut pas faire cela au périphérique.</translation>
    </message>
    <message>
        <source>UDisks2 reported the volume as mounted, but neither the mount table nor UDisks2 tells where.</source>
        <translation>UDisks2 a signalé le volume comme monté, mais ni la table des montages ni UDisks2 ne disent où.</translation>
    </message>
</context>
<context>
    <name>Kaldo::DeviceInterface</name>
    <message>
        <source>Unknown</source>
        <comment>Unknown device type</comment>
        <translation>Inconnu</translation>
    </message>
    <message>
        <source>Generic Interface</source>
        <comment>Generic Interface device type</comment>
        <translation>Interface générique</translation>
    </message>
    <message>
        <source>Processor</source>
        <comment>Processor device type</comment>
        <translation>Processeur</translation>
    </message>
    <message>
        <source>Block</source>
        <comment>Block device type</comment>
        <translation>Périphérique bloc</translation>
    </message>
    <message>
        <source>Storage Access</source>
        <comment>Storage Access device type</comment>
        <translation>Accès au stockage</translation>
    </message>
    <message>
        <source>Storage Drive</source>
        <comment>Storage Drive device type</comment>
        <translation>Unité de stockage</translation>
    </message>
    <message>
        <source>Optical Drive</source>
        <comment>Optical Drive device type</comment>
        <translation>Lecteur optique</translation>
    </message>
    <message>
        <source>Storage Volume</source>
        <comment>Storage Volume device type</comment>
        <translation>Volume de stockage</translation>
    </message>
    <message>
        <source>Optical Disc</source>
        <comment>Optical Disc device type</comment>
        <translation>Disque optique</translation>
    </message>
    <message>
        <source>Camera</source>
        <comment>Camera device type</comment>
        <translation>Appareil photo</translation>
    </message>
    <message>
        <source>Portable Media Player</source>
        <comment>Portable Media Player device type</comment>
        <translation>Baladeur multimédia</translation>
    </message>
    <message>
        <source>Battery</source>
        <comment>Battery device type</comment>
        <translation>Batterie</translation>
    </message>
    <message>
        <source>Network Share</source>
        <comment>Network Share device type</comment>
        <translation>Partage réseau</translation>
    </message>
</context>
<context>
    <name>Kaldo::Devices</name>
    <message>
        <source>the query names an interface type that does not exist (names are case-sensitive)</source>
        <translation>la requête nomme un type d&apos;interface qui n&apos;existe pas (les noms sont sensibles à la casse)</translation>
    </message>
    <message>
        <source>the query does not parse: it ends where more is needed</source>
        <translation>la requête ne s&apos;analyse pas: elle se termine là où il faut encore quelque chose</translation>
    </message>
    <message>
        <source>the query does not parse: the parser stopped at offset %1</source>
        <translation>la requête ne s&apos;analyse pas: l&apos;analyseur s&apos;est arrêté à la position %1</translation>
    </message>
</context>
<context>
    <name>Tool::Text</name>
    <message>
        <source>product</source>
        <translation>produit</translation>
    </message>
    <message>
        <source>vendor</source>
        <translation>fabricant</translation>
    </message>
    <message>
        <source>parent</source>
        <translation>parent</translation>
    </message>
    <message>
        <source>description</source>
        <translation>description</translation>
    </message>
    <message>
        <source>icon</source>
        <translation>icône</translation>
    </message>
    <message>
        <source>emblems</source>
        <translation>emblèmes</translation>
    </message>
    <message>
        <source>%1 [%2]: not available</source>
        <translation>%1 [%2]: non disponible</translation>
    </message>
    <message>
        <source>%1 [%2], raw properties</source>
        <translation>%1 [%2], propriétés brutes</translation>
    </message>
    <message>
        <source>; did you mean &apos;%1&apos;?</source>
        <translation>; vouliez-vous dire &apos;%1&apos;?</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is listed, but %2</source>
        <translation>&apos;%1&apos; est listé, mais %2</translation>
    </message>
    <message numerus="yes">
        <source>&apos;%1&apos; names %n devices; give one of their UDIs: %2</source>
        <translation>
            <numerusform>&apos;%1&apos; désigne %n périphérique; indiquez son UDI: %2</numerusform>
            <numerusform>&apos;%1&apos; désigne %n périphériques; indiquez l&apos;une de leurs UDI: %2</numerusform>
        </translation>
    </message>
    <message>
        <source>no storage access of the machine holds the path &apos;%1&apos;: none is mounted at it or above it</source>
        <translation>aucun accès de stockage de la machine ne contient le chemin &apos;%1&apos;: aucun n&apos;est monté à cet endroit ni au-dessus</translation>
    </message>
    <message>
        <source>no device has the name &apos;%1&apos; (the last part of a UDI)</source>
        <translation>aucun périphérique ne porte le nom &apos;%1&apos; (la dernière partie d&apos;une UDI)</translation>
    </message>
    <message>
        <source>no device has the UDI &apos;%1&apos;</source>
        <translation>aucun périphérique n&apos;a l&apos;UDI &apos;%1&apos;</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is no UDI, no device node of the machine and no path that exists</source>
        <translation>&apos;%1&apos; n&apos;est ni une UDI, ni un nœud de périphérique de la machine, ni un chemin existant</translation>
    </message>
    <message>
        <source> (UDIs begin with %1)</source>
        <translation> (les UDI commencent par %1)</translation>
    </message>
    <message>
        <source>Show every device.</source>
        <translation>Afficher tous les périphériques.</translation>
    </message>
    <message>
        <source>Devices to show: each a UDI, the last part of one, a device node such as /dev/sda, or the path of a file, which names the device whose storage access holds it.</source>
        <translation>Les périphériques à afficher: chacun une UDI, sa dernière partie, un nœud de périphérique tel que /dev/sda, ou le chemin d&apos;un fichier, qui désigne le périphérique dont l&apos;accès de stockage le contient.</translation>
    </message>
    <message>
        <source>Shows each device&apos;s generic data, then for each interface it offers every
property with its value (enumerations and flags by their key names), and last
the raw properties of its generic interface.</source>
        <translation>Affiche les données génériques de chaque périphérique, puis pour chaque interface
qu&apos;il offre chaque propriété avec sa valeur (énumérations et drapeaux par les noms
de leurs clés), et enfin les propriétés brutes de son interface générique.</translation>
    </message>
    <message>
        <source>details needs --all or at least one DEVICE</source>
        <translation>details demande --all ou au moins un DEVICE</translation>
    </message>
    <message>
        <source>details takes no DEVICE with --all, not &apos;%1&apos;</source>
        <translation>details ne prend aucun DEVICE avec --all, pas même &apos;%1&apos;</translation>
    </message>
    <message>
        <source>no device handle reaches it: its UDI does not begin with %1</source>
        <translation>aucun descripteur de périphérique ne l&apos;atteint: son UDI ne commence pas par %1</translation>
    </message>
    <message>
        <source>interfaces</source>
        <translation>interfaces</translation>
    </message>
    <message>
        <source>(parents form a cycle)</source>
        <translation>(les parents forment un cycle)</translation>
    </message>
    <message>
        <source>(parent %1 is no device)</source>
        <translation>(le parent %1 n&apos;est pas un périphérique)</translation>
    </message>
    <message>
        <source>(level %1)</source>
        <translation>(niveau %1)</translation>
    </message>
    <message>
        <source>list takes no arguments, not &apos;%1&apos;</source>
        <translation>list ne prend aucun argument, pas même &apos;%1&apos;</translation>
    </message>
    <message>
        <source>every device with its generic data; --tree shows the parent hierarchy</source>
        <translation>chaque périphérique avec ses données génériques; --tree montre la hiérarchie des parents</translation>
    </message>
    <message>
        <source>everything the interfaces of the devices DEVICE... answer</source>
        <translation>tout ce que répondent les interfaces des périphériques DEVICE...</translation>
    </message>
    <message>
        <source>the devices that match a predicate</source>
        <translation>les périphériques qui satisfont un prédicat</translation>
    </message>
    <message>
        <source>what the library would drop or misread in machine descriptions FILE...</source>
        <translation>ce que la bibliothèque ignorerait ou lirait mal dans les descriptions de machine FILE...</translation>
    </message>
    <message>
        <source>a machine description of the machine this runs on</source>
        <translation>une description de la machine sur laquelle il tourne</translation>
    </message>
    <message>
        <source>Usage: %1</source>
        <translation>Utilisation: %1</translation>
    </message>
    <message>
        <source>Commands:</source>
        <translation>Commandes:</translation>
    </message>
    <message>
        <source>Options:</source>
        <translation>Options:</translation>
    </message>
    <message>
        <source>%1 reads no machine description through --machine</source>
        <translation>%1 ne lit aucune description de machine par --machine</translation>
    </message>
    <message>
        <source>unknown command &apos;%1&apos;</source>
        <translation>commande inconnue &apos;%1&apos;</translation>
    </message>
    <message>
        <source>unknown command &apos;%1&apos;; did you mean &apos;%2&apos;?</source>
        <translation>commande inconnue &apos;%1&apos;; vouliez-vous dire &apos;%2&apos;?</translation>
    </message>
    <message>
        <source>the query does not parse: it ends where more is needed</source>
        <translation>la requête ne s&apos;analyse pas: elle se termine là où il faut encore quelque chose</translation>
    </message>
    <message>
        <source>the query does not parse: the parser stopped at offset %1</source>
        <translation>la requête ne s&apos;analyse pas: l&apos;analyseur s&apos;est arrêté à la position %1</translation>
    </message>
    <message>
        <source>&apos;%1&apos; names no interface type: that part of the query matches no device</source>
        <translation>&apos;%1&apos; ne désigne aucun type d&apos;interface: cette partie de la requête ne correspond à aucun périphérique</translation>
    </message>
    <message>
        <source>%1 has no property &apos;%2&apos;: that comparison matches no device</source>
        <translation>%1 n&apos;a pas de propriété &apos;%2&apos;: cette comparaison ne correspond à aucun périphérique</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is no key of %2.%3 (%4): that comparison matches no device</source>
        <translation>&apos;%1&apos; n&apos;est pas une clé de %2.%3 (%4): cette comparaison ne correspond à aucun périphérique</translation>
    </message>
    <message>
        <source>Only direct children of the device UDI.</source>
        <translation>Seulement les enfants directs du périphérique UDI.</translation>
    </message>
    <message>
        <source>The query, for example &quot;[IS StorageVolume AND StorageVolume.usage == &apos;FileSystem&apos;]&quot;.</source>
        <translation>La requête, par exemple &quot;[IS StorageVolume AND StorageVolume.usage == &apos;FileSystem&apos;]&quot;.</translation>
    </message>
    <message>
        <source>query needs a PREDICATE</source>
        <translation>query demande un PREDICATE</translation>
    </message>
    <message>
        <source>no device has the UDI &apos;%1&apos;, so no device is its child</source>
        <translation>aucun périphérique n&apos;a l&apos;UDI &apos;%1&apos;, donc aucun périphérique n&apos;est son enfant</translation>
    </message>
    <message>
        <source>Write to FILE instead of standard output.</source>
        <translation>Écrire dans FILE au lieu de la sortie standard.</translation>
    </message>
    <message>
        <source>record takes no arguments, not &apos;%1&apos;</source>
        <translation>record ne prend aucun argument, pas même &apos;%1&apos;</translation>
    </message>
    <message>
        <source>cannot write %1: %2</source>
        <translation>impossible d&apos;écrire %1: %2</translation>
    </message>
    <message>
        <source>a write failed</source>
        <translation>une écriture a échoué</translation>
    </message>
    <message>
        <source>cannot write to standard output: %1</source>
        <translation>impossible d&apos;écrire sur la sortie standard: %1</translation>
    </message>
    <message>
        <source>warning: %1</source>
        <translation>avertissement: %1</translation>
    </message>
    <message>
        <source>note: %1</source>
        <translation>note: %1</translation>
    </message>
    <message>
        <source>Try &apos;%1&apos;.</source>
        <translation>Essayez &apos;%1&apos;.</translation>
    </message>
    <message>
        <source>&apos;%1&apos; tells more</source>
        <translation>&apos;%1&apos; en dit plus</translation>
    </message>
    <message>
        <source>Write the result as JSON, for scripts.</source>
        <translation>Écrire le résultat en JSON, pour les scripts.</translation>
    </message>
    <message>
        <source>Read the devices of the machine description FILE instead of the one that $KALDO_FAKEHW names.</source>
        <translation>Lire les périphériques de la description de machine FILE au lieu de celle que nomme $KALDO_FAKEHW.</translation>
    </message>
    <message>
        <source>Show this help.</source>
        <translation>Afficher cette aide.</translation>
    </message>
    <message>
        <source>byte 0x%1 is not UTF-8, which the file is read as: the library reads U+FFFD in its place; save the file as UTF-8, or name its encoding in an XML declaration</source>
        <translation>l&apos;octet 0x%1 n&apos;est pas de l&apos;UTF-8, encodage dans lequel le fichier est lu: la bibliothèque lit U+FFFD à sa place; enregistrez le fichier en UTF-8, ou indiquez son encodage dans une déclaration XML</translation>
    </message>
    <message>
        <source>the root element is not read as a device: devices are the &apos;device&apos; elements directly below the root; wrap this one in another element, for example &apos;machine&apos;</source>
        <translation>l&apos;élément racine n&apos;est pas lu comme un périphérique: les périphériques sont les éléments &apos;device&apos; directement sous la racine; placez celui-ci dans un autre élément, par exemple &apos;machine&apos;</translation>
    </message>
    <message>
        <source>element %1 is ignored: only &apos;device&apos; elements are read here</source>
        <translation>l&apos;élément %1 est ignoré: seuls les éléments &apos;device&apos; sont lus ici</translation>
    </message>
    <message>
        <source>element %1 is ignored: only &apos;property&apos; elements are read in a device</source>
        <translation>l&apos;élément %1 est ignoré: seuls les éléments &apos;property&apos; sont lus dans un périphérique</translation>
    </message>
    <message>
        <source>this &apos;device&apos; element is ignored: devices are never nested; put it directly below the root and name its parent in its &apos;parent&apos; property</source>
        <translation>cet élément &apos;device&apos; est ignoré: les périphériques ne sont jamais imbriqués; placez-le directement sous la racine et nommez son parent dans sa propriété &apos;parent&apos;</translation>
    </message>
    <message>
        <source>attribute &apos;value&apos; is ignored: a property&apos;s value is the text of its element</source>
        <translation>l&apos;attribut &apos;value&apos; est ignoré: la valeur d&apos;une propriété est le texte de son élément</translation>
    </message>
    <message>
        <source>attribute %1 of a device is ignored</source>
        <translation>l&apos;attribut %1 d&apos;un périphérique est ignoré</translation>
    </message>
    <message>
        <source>attribute %1 of a property is ignored</source>
        <translation>l&apos;attribut %1 d&apos;une propriété est ignoré</translation>
    </message>
    <message>
        <source>entity &apos;&amp;%1;&apos; is not resolved (the library reads no external entity): its text is missing from the value</source>
        <translation>l&apos;entité &apos;&amp;%1;&apos; n&apos;est pas résolue (la bibliothèque ne lit aucune entité externe): son texte manque dans la valeur</translation>
    </message>
    <message>
        <source>%1 %2 holds a NUL character, which XML does not allow: the library keeps it, but most readers of the text stop there, and other XML parsers refuse the file</source>
        <translation>%1 %2 contient un caractère NUL, que XML n&apos;autorise pas: la bibliothèque le garde, mais la plupart des lecteurs du texte s&apos;y arrêtent, et d&apos;autres analyseurs XML refusent le fichier</translation>
    </message>
    <message>
        <source>the UDI</source>
        <translation>l&apos;UDI</translation>
    </message>
    <message>
        <source>the key</source>
        <translation>la clé</translation>
    </message>
    <message>
        <source>the value</source>
        <translation>la valeur</translation>
    </message>
    <message>
        <source>property without a &apos;key&apos; attribute: it sets the empty key</source>
        <translation>propriété sans attribut &apos;key&apos;: elle définit la clé vide</translation>
    </message>
    <message>
        <source>key %1 is given again (first at line %2): this later value wins</source>
        <translation>la clé %1 est donnée à nouveau (d&apos;abord à la ligne %2): cette valeur ultérieure l&apos;emporte</translation>
    </message>
    <message>
        <source>this device has no &apos;property&apos; element: it produces no device</source>
        <translation>ce périphérique n&apos;a aucun élément &apos;property&apos;: il ne produit aucun périphérique</translation>
    </message>
    <message>
        <source>UDI %1 is given again (first at line %2): this later device replaces that one</source>
        <translation>l&apos;UDI %1 est donnée à nouveau (d&apos;abord à la ligne %2): ce périphérique ultérieur remplace celui-là</translation>
    </message>
    <message>
        <source>device without a &apos;udi&apos; attribute: its UDI is empty, and no device handle reaches it</source>
        <translation>périphérique sans attribut &apos;udi&apos;: son UDI est vide, et aucun descripteur de périphérique ne l&apos;atteint</translation>
    </message>
    <message>
        <source>UDI %1 does not begin with %2: the backend lists it, but no device handle reaches it; did you mean %3?</source>
        <translation>l&apos;UDI %1 ne commence pas par %2: le backend la liste, mais aucun descripteur de périphérique ne l&apos;atteint; vouliez-vous dire %3?</translation>
    </message>
    <message>
        <source>&apos;interfaces&apos; has an empty entry (a comma too many)</source>
        <translation>&apos;interfaces&apos; a une entrée vide (une virgule de trop)</translation>
    </message>
    <message>
        <source>interface %1 names no type: entries are split at bare commas and not trimmed; write %2</source>
        <translation>l&apos;interface %1 ne désigne aucun type: les entrées sont séparées aux virgules seules et ne sont pas élaguées; écrivez %2</translation>
    </message>
    <message>
        <source>interface %1 names no type (names are case-sensitive); did you mean &apos;%2&apos;?</source>
        <translation>l&apos;interface %1 ne désigne aucun type (les noms distinguent majuscules et minuscules); vouliez-vous dire &apos;%2&apos;?</translation>
    </message>
    <message>
        <source>interface %1 names no type; did you mean &apos;%2&apos;?</source>
        <translation>l&apos;interface %1 ne désigne aucun type; vouliez-vous dire &apos;%2&apos;?</translation>
    </message>
    <message>
        <source>interface %1 names no type; the types are %2</source>
        <translation>l&apos;interface %1 ne désigne aucun type; les types sont %2</translation>
    </message>
    <message>
        <source>key %1 is read only by %2, which &apos;interfaces&apos; does not name</source>
        <translation>la clé %1 n&apos;est lue que par %2, que &apos;interfaces&apos; ne nomme pas</translation>
    </message>
    <message>
        <source>no capability of this device reads key %1</source>
        <translation>aucune capacité de ce périphérique ne lit la clé %1</translation>
    </message>
    <message>
        <source> (raw properties keep it)</source>
        <translation> (les propriétés brutes la gardent)</translation>
    </message>
    <message>
        <source>%1 of %2 is not a boolean: it reads as %3 (only an empty text, &apos;0&apos; and &apos;false&apos; read as false)</source>
        <translation>%1 de %2 n&apos;est pas un booléen: il est lu comme %3 (seuls un texte vide, &apos;0&apos; et &apos;false&apos; sont lus comme false)</translation>
    </message>
    <message>
        <source>%1 of %2 is not a decimal number with a point: it reads as 0</source>
        <translation>%1 de %2 n&apos;est pas un nombre décimal avec un point: il est lu comme 0</translation>
    </message>
    <message>
        <source>%1 of %2 is not a URL: %3</source>
        <translation>%1 de %2 n&apos;est pas une URL: %3</translation>
    </message>
    <message>
        <source>%1 is not a word of %2: it reads as the fall-back</source>
        <translation>%1 n&apos;est pas un mot de %2: il est lu comme la valeur de repli</translation>
    </message>
    <message>
        <source>; the words are %1</source>
        <translation>; les mots sont %1</translation>
    </message>
    <message>
        <source>a 32-bit integer</source>
        <translation>un entier de 32 bits</translation>
    </message>
    <message>
        <source>a 64-bit integer</source>
        <translation>un entier de 64 bits</translation>
    </message>
    <message>
        <source>an unsigned 64-bit integer</source>
        <translation>un entier non signé de 64 bits</translation>
    </message>
    <message>
        <source>%1 of %2 does not fit %3: it reads as 0</source>
        <translation>%1 de %2 ne tient pas dans %3: il est lu comme 0</translation>
    </message>
    <message>
        <source>%1 of %2 is not a decimal integer: it reads as 0</source>
        <translation>%1 de %2 n&apos;est pas un entier décimal: il est lu comme 0</translation>
    </message>
    <message>
        <source>%1 has an empty entry (a comma too many)%2</source>
        <translation>%1 a une entrée vide (une virgule de trop)%2</translation>
    </message>
    <message>
        <source>: it reads as 0</source>
        <translation>: elle est lue comme 0</translation>
    </message>
    <message>
        <source>entry %1 of %2 is dropped: the list is split at bare commas and entries are not trimmed; write %3</source>
        <translation>l&apos;entrée %1 de %2 est perdue: la liste est séparée aux virgules seules et les entrées ne sont pas élaguées; écrivez %3</translation>
    </message>
    <message>
        <source>entry %1 of %2 is not a word of its table and adds nothing</source>
        <translation>l&apos;entrée %1 de %2 n&apos;est pas un mot de sa table et n&apos;ajoute rien</translation>
    </message>
    <message>
        <source>entry %1 of %2 keeps its blanks: the list is split at bare commas and entries are not trimmed; write %3</source>
        <translation>l&apos;entrée %1 de %2 garde ses espaces: la liste est séparée aux virgules seules et les entrées ne sont pas élaguées; écrivez %3</translation>
    </message>
    <message>
        <source>entry %1 of %2 is not a decimal integer that fits 32 bits: it reads as 0</source>
        <translation>l&apos;entrée %1 de %2 n&apos;est pas un entier décimal qui tient dans 32 bits: elle est lue comme 0</translation>
    </message>
    <message>
        <source>parent %1 names no device of this file</source>
        <translation>le parent %1 ne désigne aucun périphérique de ce fichier</translation>
    </message>
    <message>
        <source>; did you mean %1?</source>
        <translation>; vouliez-vous dire %1?</translation>
    </message>
    <message>
        <source>the parents form a cycle (%1 -&gt; %2): these devices have no root</source>
        <translation>les parents forment un cycle (%1 -&gt; %2): ces périphériques n&apos;ont pas de racine</translation>
    </message>
    <message>
        <source>check needs at least one FILE</source>
        <translation>check demande au moins un FILE</translation>
    </message>
    <message numerus="yes">
        <source>%n error(s)</source>
        <translation>
            <numerusform>%n erreur</numerusform>
            <numerusform>%n erreurs</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n warning(s)</source>
        <translation>
            <numerusform>%n avertissement</numerusform>
            <numerusform>%n avertissements</numerusform>
        </translation>
    </message>
    <message>
        <source>cannot read the file: it does not exist</source>
        <translation>impossible de lire le fichier: il n&apos;existe pas</translation>
    </message>
    <message>
        <source>cannot read the file: it is a directory</source>
        <translation>impossible de lire le fichier: c&apos;est un répertoire</translation>
    </message>
    <message>
        <source>cannot read the file: it is not a regular file</source>
        <translation>impossible de lire le fichier: ce n&apos;est pas un fichier ordinaire</translation>
    </message>
    <message>
        <source>the file is larger than the library can load (2 GiB)</source>
        <translation>le fichier est plus grand que ce que la bibliothèque peut charger (2 Gio)</translation>
    </message>
    <message>
        <source>cannot read the file: %1</source>
        <translation>impossible de lire le fichier: %1</translation>
    </message>
    <message>
        <source>the file holds binary data, not a machine description</source>
        <translation>le fichier contient des données binaires, pas une description de machine</translation>
    </message>
    <message>
        <source>elements nest more than %1 levels deep; the library refuses such a file</source>
        <translation>des éléments sont imbriqués sur plus de %1 niveaux; la bibliothèque refuse un tel fichier</translation>
    </message>
    <message>
        <source>not well-formed XML: %1</source>
        <translation>XML mal formé: %1</translation>
    </message>
    <message>
        <source> or </source>
        <translation> ou </translation>
    </message>
    <message>
        <source>devices coming and going, changing and being mounted, as it happens</source>
        <translation>les périphériques qui arrivent et s&apos;en vont, changent et sont montés, au moment où cela se produit</translation>
    </message>
    <message>
        <source>%1 reads no backend through --backend</source>
        <translation>%1 ne lit aucun backend par --backend</translation>
    </message>
    <message>
        <source>at %1</source>
        <translation>sur %1</translation>
    </message>
    <message>
        <source>monitor takes no arguments, not &apos;%1&apos;</source>
        <translation>monitor ne prend aucun argument, pas même &apos;%1&apos;</translation>
    </message>
    <message>
        <source>cannot watch for interruptions: %1</source>
        <translation>impossible de surveiller les interruptions: %1</translation>
    </message>
    <message>
        <source>watching the devices; interrupt (Ctrl+C) to stop</source>
        <translation>les périphériques sont observés; interrompre (Ctrl+C) pour arrêter</translation>
    </message>
    <message>
        <source>its capabilities differ on &apos;%1&apos;, which the format holds once</source>
        <translation>ses capacités diffèrent sur &apos;%1&apos;, que le format ne contient qu&apos;une fois</translation>
    </message>
    <message>
        <source>the format has no text for %1</source>
        <translation>le format n&apos;a pas de texte pour %1</translation>
    </message>
    <message>
        <source>The description</source>
        <translation>La description</translation>
    </message>
    <message>
        <source>the format has one name for the product and the description</source>
        <translation>le format a un seul nom pour le produit et la description</translation>
    </message>
    <message>
        <source>the format holds one protocol</source>
        <translation>le format contient un seul protocole</translation>
    </message>
    <message>
        <source>the format holds the driver gphoto or none</source>
        <translation>le format contient le pilote gphoto ou aucun</translation>
    </message>
    <message>
        <source>no property of the capability gives it</source>
        <translation>aucune propriété de la capacité ne le donne</translation>
    </message>
    <message>
        <source>Writes the devices of the real backends as a machine description: those of
--backend NAME, else of $KALDO_BACKENDS, else of the platform&apos;s own backend
(on Linux the machine this runs on: its disks, volumes, batteries,
processors, cameras, media players and mounted network shares). The fake
backend that loads it answers as the live backends did; what the format
cannot hold is left out with a note. --json writes the same devices as JSON
instead (not loadable by the library).</source>
        <translation>Écrit les périphériques des backends réels sous forme de description de machine:
ceux de --backend NAME, sinon de $KALDO_BACKENDS, sinon du backend propre à la
plate-forme (sous Linux la machine sur laquelle il tourne: ses disques, volumes,
batteries, processeurs, appareils photo, baladeurs et partages réseau montés).
Le backend simulé qui la charge répond comme les backends réels ont répondu; ce
que le format ne peut contenir est omis avec une remarque. --json écrit à la
place les mêmes périphériques en JSON (que la bibliothèque ne charge pas).</translation>
    </message>
    <message numerus="yes">
        <source>%1 of %n devices is not recorded exactly: %2</source>
        <translation>
            <numerusform>%1 de %n périphérique n&apos;est pas enregistré exactement: %2</numerusform>
            <numerusform>%1 de %n périphériques n&apos;est pas enregistré exactement: %2</numerusform>
        </translation>
    </message>
    <message>
        <source>no machine description and no backend: give --machine FILE or --backend NAME, or set KALDO_FAKEHW or KALDO_BACKENDS; without one there are no devices</source>
        <translation>aucune description de machine et aucun backend: donnez --machine FILE ou --backend NAME, ou définissez KALDO_FAKEHW ou KALDO_BACKENDS; sans l&apos;un d&apos;eux il n&apos;y a aucun périphérique</translation>
    </message>
    <message>
        <source>Show the devices of the real backends NAME (a comma-separated list: linux, platform) as well, instead of those that $KALDO_BACKENDS names.</source>
        <translation>Montrer aussi les périphériques des backends réels NAME (une liste séparée par des virgules: linux, platform) au lieu de ceux que nomme $KALDO_BACKENDS.</translation>
    </message>
    <message>
        <source>done</source>
        <translation>terminé</translation>
    </message>
    <message>
        <source>not authorized</source>
        <translation>non autorisé</translation>
    </message>
    <message>
        <source>the device is busy</source>
        <translation>le périphérique est occupé</translation>
    </message>
    <message>
        <source>the operation failed</source>
        <translation>l&apos;opération a échoué</translation>
    </message>
    <message>
        <source>canceled</source>
        <translation>annulé</translation>
    </message>
    <message>
        <source>an option is not permitted</source>
        <translation>une option n&apos;est pas permise</translation>
    </message>
    <message>
        <source>a driver is missing</source>
        <translation>il manque un pilote</translation>
    </message>
    <message>
        <source>The volume to mount: its UDI, the last part of it, or its device node such as /dev/sdb1.</source>
        <translation>Le volume à monter: son UDI, sa dernière partie ou son nœud de périphérique tel que /dev/sdb1.</translation>
    </message>
    <message>
        <source>Mounts a volume&apos;s file system through its backend (the Linux backend asks
UDisks2, and polkit decides whether you may), waits for the outcome and says
where the volume is mounted.</source>
        <translation>Monte le système de fichiers d&apos;un volume par son backend (le backend Linux le
demande à UDisks2, et polkit décide si vous en avez le droit), attend le résultat
et indique où le volume est monté.</translation>
    </message>
    <message>
        <source>The volume to unmount: its UDI, the last part of it, its device node, or a path on it, such as its mount point.</source>
        <translation>Le volume à démonter: son UDI, sa dernière partie, son nœud de périphérique ou un chemin sur lui, tel que son point de montage.</translation>
    </message>
    <message>
        <source>Unmounts a volume&apos;s file system through its backend and waits for the outcome.</source>
        <translation>Démonte le système de fichiers d&apos;un volume par son backend et attend le résultat.</translation>
    </message>
    <message>
        <source>The optical drive to eject: its UDI, the last part of it, its device node such as /dev/sr0, or the disc in it.</source>
        <translation>Le lecteur optique à éjecter: son UDI, sa dernière partie, son nœud de périphérique tel que /dev/sr0, ou le disque qu&apos;il contient.</translation>
    </message>
    <message>
        <source>Ejects the medium of an optical drive through its backend and waits for the outcome.</source>
        <translation>Éjecte le support d&apos;un lecteur optique par son backend et attend le résultat.</translation>
    </message>
    <message>
        <source>%1 needs a DEVICE</source>
        <translation>%1 demande un DEVICE</translation>
    </message>
    <message>
        <source>%1 takes one DEVICE, not %2</source>
        <translation>%1 accepte un DEVICE, pas %2</translation>
    </message>
    <message>
        <source>%1 has no storage access to mount</source>
        <translation>%1 n&apos;a pas d&apos;accès de stockage à monter</translation>
    </message>
    <message>
        <source>%1 has no storage access to unmount</source>
        <translation>%1 n&apos;a pas d&apos;accès de stockage à démonter</translation>
    </message>
    <message>
        <source>%1 is no optical drive, nor a disc in one</source>
        <translation>%1 n&apos;est ni un lecteur optique, ni un disque dans l&apos;un d&apos;eux</translation>
    </message>
    <message>
        <source>its backend did not start it</source>
        <translation>son backend ne l&apos;a pas lancé</translation>
    </message>
    <message>
        <source>cannot mount %1: %2</source>
        <translation>impossible de monter %1: %2</translation>
    </message>
    <message>
        <source>cannot unmount %1: %2</source>
        <translation>impossible de démonter %1: %2</translation>
    </message>
    <message>
        <source>cannot eject %1: %2</source>
        <translation>impossible d&apos;éjecter %1: %2</translation>
    </message>
    <message>
        <source>%1 mounted at %2</source>
        <translation>%1 monté sur %2</translation>
    </message>
    <message>
        <source>%1 unmounted</source>
        <translation>%1 démonté</translation>
    </message>
    <message>
        <source>%1 ejected</source>
        <translation>%1 éjecté</translation>
    </message>
    <message>
        <source>could not mount %1: %2</source>
        <translation>%1 n&apos;a pas pu être monté: %2</translation>
    </message>
    <message>
        <source>could not unmount %1: %2</source>
        <translation>%1 n&apos;a pas pu être démonté: %2</translation>
    </message>
    <message>
        <source>could not eject %1: %2</source>
        <translation>%1 n&apos;a pas pu être éjecté: %2</translation>
    </message>
    <message>
        <source>mounts the volume DEVICE and says where</source>
        <translation>monte le volume DEVICE et indique où</translation>
    </message>
    <message>
        <source>unmounts the volume DEVICE</source>
        <translation>démonte le volume DEVICE</translation>
    </message>
    <message>
        <source>ejects the medium of the optical drive DEVICE</source>
        <translation>éjecte le support du lecteur optique DEVICE</translation>
    </message>
    <message>
        <source>it is mounted already, at %1</source>
        <translation>il est déjà monté, sur %1</translation>
    </message>
    <message>
        <source>it is not mounted</source>
        <translation>il n&apos;est pas monté</translation>
    </message>
    <message>
        <source>it is a network share</source>
        <translation>c&apos;est un partage réseau</translation>
    </message>
    <message>
        <source>it is an encrypted container</source>
        <translation>c&apos;est un conteneur chiffré</translation>
    </message>
    <message>
        <source>it holds no file system</source>
        <translation>il ne contient aucun système de fichiers</translation>
    </message>
    <message>
        <source>
With --json the outcome, a failure too, is a JSON object on standard output.</source>
        <translation>
Avec --json, le résultat, un échec aussi, est un objet JSON sur la sortie standard.</translation>
    </message>
    <message numerus="yes">
        <source>%n byte(s)</source>
        <translation>
            <numerusform>%n octet</numerusform>
            <numerusform>%n octets</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 (%2 bytes)</source>
        <translation>%1 (%2 octets)</translation>
    </message>
    <message>
        <source>unknown (%1)</source>
        <translation>inconnu (%1)</translation>
    </message>
    <message>
        <source>NAME</source>
        <translation>NOM</translation>
    </message>
    <message>
        <source>PRODUCT</source>
        <translation>PRODUIT</translation>
    </message>
    <message>
        <source>NODE</source>
        <translation>NŒUD</translation>
    </message>
    <message>
        <source>SIZE</source>
        <translation>TAILLE</translation>
    </message>
    <message>
        <source>MOUNTPOINT</source>
        <translation>POINT DE MONTAGE</translation>
    </message>
    <message>
        <source>Lists every device with its UDI, product, vendor, parent, icon and interfaces
(GenericInterface, which every device offers, is left out of the text). --tree
shows one line for each device below its parent, with its device node, size
and mount point.</source>
        <translation>Liste chaque périphérique avec son UDI, son produit, son fabricant, son parent, son
icône et ses interfaces (GenericInterface, que chaque périphérique offre, est omise
du texte). --tree affiche une ligne pour chaque périphérique sous son parent, avec
son nœud de périphérique, sa taille et son point de montage.</translation>
    </message>
    <message>
        <source>--machine and --backend may follow the command as well, where it reads them;
&apos;kaldo-hardware COMMAND --help&apos; shows a command&apos;s options. Every command takes
--json to write its result as JSON. Exit status: 0 success, 1 a fault was found
(an unknown device, a bad file, an error in a checked file, an action that
failed or was refused, a query that matched no device, an output that cannot be
written), 2 a usage error or a query that does not parse.</source>
        <translation>--machine et --backend peuvent aussi suivre la commande, là où elle les lit;
&apos;kaldo-hardware COMMANDE --help&apos; affiche les options d&apos;une commande. Chaque
commande accepte --json pour écrire son résultat en JSON. Code de sortie: 0 succès,
1 un défaut a été trouvé (un périphérique inconnu, un fichier incorrect, une erreur
dans un fichier vérifié, une action qui a échoué ou a été refusée, une requête à
laquelle aucun périphérique ne correspond, une sortie impossible à écrire), 2 une
erreur d&apos;utilisation ou une requête qui ne s&apos;analyse pas.</translation>
    </message>
    <message>
        <source>Show the devices as the tree of their parents, one line each: the last part of its UDI, its product, device node, size and mount point.</source>
        <translation>Afficher les périphériques sous forme d&apos;arbre de leurs parents, une ligne chacun: la dernière partie de son UDI, son produit, son nœud de périphérique, sa taille et son point de montage.</translation>
    </message>
    <message>
        <source>Show whole UDIs in the tree, not their last parts.</source>
        <translation>Afficher dans l&apos;arbre les UDI entières, pas leurs dernières parties.</translation>
    </message>
    <message>
        <source>Show the version of Kaldo.</source>
        <translation>Afficher la version de Kaldo.</translation>
    </message>
    <message>
        <source>Lists the devices that match PREDICATE (words after the first are joined to it
with spaces); the exit status is 1 when none does. A PREDICATE that does not
parse is an error: the parser&apos;s message and where it stopped go to standard
error, and the exit status is 2.</source>
        <translation>Liste les périphériques qui satisfont PREDICATE (les mots après le premier y sont
joints par des espaces); le code de sortie est 1 quand aucun ne le satisfait. Un
PREDICATE qui ne s&apos;analyse pas est une erreur: le message de l&apos;analyseur et
l&apos;endroit où il s&apos;est arrêté vont sur la sortie d&apos;erreur, et le code de sortie
est 2.</translation>
    </message>
    <message>
        <source>there is no backend</source>
        <translation>il n&apos;y a aucun backend</translation>
    </message>
    <message>
        <source>the backends are %1</source>
        <translation>les backends sont %1</translation>
    </message>
    <message>
        <source>--backend names no backend &apos;%1&apos; (%2)</source>
        <translation>--backend ne désigne aucun backend &apos;%1&apos; (%2)</translation>
    </message>
    <message>
        <source>$KALDO_BACKENDS names no backend &apos;%1&apos; (%2)</source>
        <translation>$KALDO_BACKENDS ne désigne aucun backend &apos;%1&apos; (%2)</translation>
    </message>
    <message>
        <source>unknown option &apos;%1&apos;</source>
        <translation>option inconnue &apos;%1&apos;</translation>
    </message>
    <message>
        <source>unknown option &apos;%1&apos;; did you mean &apos;%2&apos;?</source>
        <translation>option inconnue &apos;%1&apos;; vouliez-vous dire &apos;%2&apos;?</translation>
    </message>
    <message>
        <source>attribute %1 of &apos;%2&apos; is ignored</source>
        <translation>l&apos;attribut %1 de &apos;%2&apos; est ignoré</translation>
    </message>
    <message>
        <source>the text of &apos;broken&apos; is ignored: the element alone breaks the device</source>
        <translation>le texte de &apos;broken&apos; est ignoré: l&apos;élément seul rend le périphérique défectueux</translation>
    </message>
    <message>
        <source>&apos;%1&apos; without a &apos;serial&apos; attribute is not read</source>
        <translation>&apos;%1&apos; sans attribut &apos;serial&apos; n&apos;est pas lu</translation>
    </message>
    <message>
        <source>serial %1 of &apos;%2&apos; is no number from 1: it is not read</source>
        <translation>le numéro %1 de &apos;%2&apos; n&apos;est pas un nombre à partir de 1: il n&apos;est pas lu</translation>
    </message>
    <message>
        <source>serial %1 is not greater than the device&apos;s serial before (%2): a watching application takes it for one it has seen</source>
        <translation>le numéro %1 n&apos;est pas supérieur au numéro précédent du périphérique (%2): une application qui observe le prend pour un événement déjà vu</translation>
    </message>
    <message>
        <source>&apos;condition&apos; without a &apos;name&apos; attribute raises a condition without a name</source>
        <translation>&apos;condition&apos; sans attribut &apos;name&apos; signale une condition sans nom</translation>
    </message>
    <message>
        <source>action %1 of &apos;done&apos; is none: it is not read</source>
        <translation>l&apos;action %1 de &apos;done&apos; n&apos;existe pas: il n&apos;est pas lu</translation>
    </message>
    <message>
        <source>&apos;done&apos; without an &apos;action&apos; attribute is not read</source>
        <translation>&apos;done&apos; sans attribut &apos;action&apos; n&apos;est pas lu</translation>
    </message>
    <message>
        <source>; the actions are %1</source>
        <translation>; les actions sont %1</translation>
    </message>
    <message>
        <source>outcome %1 is no outcome: it reads as OperationFailed</source>
        <translation>le résultat %1 n&apos;est pas un résultat: il se lit comme OperationFailed</translation>
    </message>
    <message>
        <source>; the outcomes are %1</source>
        <translation>; les résultats sont %1</translation>
    </message>
    <message>
        <source>element %1 is ignored: a timeline holds the steps plug, unplug, set, mount, unmount, condition and done, and a step its &apos;property&apos; and &apos;remove&apos; elements</source>
        <translation>l&apos;élément %1 est ignoré: une chronologie contient les étapes plug, unplug, set, mount, unmount, condition et done, et une étape ses éléments &apos;property&apos; et &apos;remove&apos;</translation>
    </message>
    <message>
        <source>attribute %1 is ignored</source>
        <translation>l&apos;attribut %1 est ignoré</translation>
    </message>
    <message>
        <source>the attribute &apos;time&apos; is missing: the step is taken at the time of the one before</source>
        <translation>l&apos;attribut &apos;time&apos; manque: l&apos;étape est prise au moment de la précédente</translation>
    </message>
    <message>
        <source>the attribute &apos;key&apos; is missing: the element is not read</source>
        <translation>l&apos;attribut &apos;key&apos; manque: l&apos;élément n&apos;est pas lu</translation>
    </message>
    <message>
        <source>the attribute &apos;%1&apos; is missing: the step is not replayed</source>
        <translation>l&apos;attribut &apos;%1&apos; manque: l&apos;étape n&apos;est pas rejouée</translation>
    </message>
    <message>
        <source>time %1 is no number of milliseconds: the step is taken at the time of the one before</source>
        <translation>le temps %1 n&apos;est pas un nombre de millisecondes: l&apos;étape est prise au moment de la précédente</translation>
    </message>
    <message>
        <source>time %1 is earlier than that of the step before: the step is taken at that time</source>
        <translation>le temps %1 est antérieur à celui de l&apos;étape précédente: l&apos;étape est prise à ce moment-là</translation>
    </message>
    <message>
        <source>action %1 is none: the step is not replayed</source>
        <translation>l&apos;action %1 n&apos;existe pas: l&apos;étape n&apos;est pas rejouée</translation>
    </message>
    <message>
        <source>the root element is not &apos;timeline&apos;: this is no timeline</source>
        <translation>l&apos;élément racine n&apos;est pas &apos;timeline&apos;: ce n&apos;est pas une chronologie</translation>
    </message>
    <message>
        <source>the timeline says no version; this tool reads version %1</source>
        <translation>la chronologie n&apos;indique aucune version; cet outil lit la version %1</translation>
    </message>
    <message>
        <source>timeline version %1 is not one this tool reads (it reads version %2)</source>
        <translation>cet outil ne lit pas la version %1 des chronologies (il lit la version %2)</translation>
    </message>
    <message>
        <source>%1 is present already at this step: a device is plugged once</source>
        <translation>%1 est déjà présent à cette étape: un périphérique est branché une fois</translation>
    </message>
    <message>
        <source>UDI %1 does not begin with %2: no device handle reaches it</source>
        <translation>l&apos;UDI %1 ne commence pas par %2: aucun descripteur de périphérique ne l&apos;atteint</translation>
    </message>
    <message>
        <source>this step plugs a device without a property, which is no device</source>
        <translation>cette étape branche un périphérique sans propriété, ce qui n&apos;est pas un périphérique</translation>
    </message>
    <message>
        <source>%1 is not present at this step: the machine has no such device, or it went before</source>
        <translation>%1 n&apos;est pas présent à cette étape: la machine n&apos;a pas ce périphérique, ou il est parti avant</translation>
    </message>
    <message>
        <source>Machine descriptions, timelines and recordings to check.</source>
        <translation>Descriptions de machine, chronologies et enregistrements à vérifier.</translation>
    </message>
    <message>
        <source>Reports, one per line as FILE:LINE:COLUMN: error|warning: message, what the library
would silently drop or misread in each machine description. A file whose root
element is &apos;timeline&apos; is checked as a timeline; a folder with a timeline.xml
as a recording, its machine.xml and its timeline.xml, each step against the
devices present then.
Exit status 0 when no error is found (warnings allowed), 1 when any is, 2 on
usage errors.</source>
        <translation>Signale, une par ligne sous la forme FILE:LINE:COLUMN: error|warning: message, ce que
la bibliothèque ignorerait ou lirait mal sans rien dire dans chaque description de
machine. Un fichier dont l&apos;élément racine est &apos;timeline&apos; est vérifié
comme une chronologie; un dossier qui contient un timeline.xml comme un
enregistrement: son machine.xml et son timeline.xml, chaque étape par rapport aux
périphériques présents alors.
Code de sortie 0 si aucune erreur n&apos;est trouvée (avertissements permis), 1 sinon,
2 en cas d&apos;erreur d&apos;utilisation.</translation>
    </message>
    <message>
        <source>&apos;%1&apos; names %2 devices (%3): name one of them by its UDI</source>
        <translation>&apos;%1&apos; désigne %2 périphériques (%3): nommez-en un par son UDI</translation>
    </message>
    <message>
        <source>plug, unplug, set, raise, lock, unlock or break.</source>
        <translation>plug, unplug, set, raise, lock, unlock ou break.</translation>
    </message>
    <message>
        <source>The machine description to change.</source>
        <translation>La description de machine à modifier.</translation>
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
        <translation>Modifie la description de machine FILE comme l&apos;interface de test du backend factice
modifie la machine, afin que chaque application qui l&apos;observe (KALDO_FAKEHW_WATCH=1)
voie le changement:
  plug FILE --udi UDI [--property KEY=VALUE]...   un nouveau périphérique
  plug FILE --from OTHER DEVICE...                les périphériques d&apos;une autre
                                                  description, avec ceux en dessous
  unplug FILE DEVICE...                           les périphériques et ceux en dessous
  set FILE DEVICE KEY=VALUE... [--remove KEY]...  des propriétés
  raise FILE DEVICE CONDITION [REASON]            une condition
  lock FILE DEVICE [REASON], unlock FILE DEVICE   le verrou
  break FILE DEVICE [--repair]                    l&apos;état défectueux
Chaque DEVICE est nommé comme details le prend (une UDI, sa dernière partie, un
nœud de périphérique). Le fichier est remplacé d&apos;un coup (un nouveau fichier à côté,
renommé par-dessus), et laissé tel quel si check y trouvait une erreur après la
modification, ce qui est dit. Les événements (conditions) sont numérotés dans le
fichier, pour qu&apos;un observateur reconnaisse les nouveaux.</translation>
    </message>
    <message>
        <source>fake needs an ACTION: plug, unplug, set, raise, lock, unlock or break</source>
        <translation>fake a besoin d&apos;une ACTION: plug, unplug, set, raise, lock, unlock ou break</translation>
    </message>
    <message>
        <source>fake has no action &apos;%1&apos;</source>
        <translation>fake n&apos;a pas d&apos;action &apos;%1&apos;</translation>
    </message>
    <message>
        <source>fake %1 needs a FILE</source>
        <translation>fake %1 a besoin d&apos;un FILE</translation>
    </message>
    <message>
        <source>fake %1 takes no --%2: %3</source>
        <translation>fake %1 ne prend pas --%2: %3</translation>
    </message>
    <message>
        <source>fake plug takes --udi UDI with its --property options, or --from FILE with the DEVICE... to copy: %1</source>
        <translation>fake plug prend --udi UDI avec ses options --property, ou --from FILE avec les DEVICE... à copier: %1</translation>
    </message>
    <message>
        <source>wrong number of arguments: %1</source>
        <translation>mauvais nombre d&apos;arguments: %1</translation>
    </message>
    <message>
        <source>cannot change %1: another program is changing it</source>
        <translation>impossible de modifier %1: un autre programme la modifie</translation>
    </message>
    <message>
        <source>cannot read %1: %2</source>
        <translation>impossible de lire %1: %2</translation>
    </message>
    <message>
        <source>--property takes KEY=VALUE, not &apos;%1&apos;</source>
        <translation>--property prend KEY=VALUE, pas &apos;%1&apos;</translation>
    </message>
    <message>
        <source>%1 has the device %2 already</source>
        <translation>%1 a déjà le périphérique %2</translation>
    </message>
    <message>
        <source>fake set needs a KEY=VALUE or a --remove KEY: %1</source>
        <translation>fake set a besoin d&apos;un KEY=VALUE ou d&apos;un --remove KEY: %1</translation>
    </message>
    <message>
        <source>fake set takes KEY=VALUE, not &apos;%1&apos;</source>
        <translation>fake set prend KEY=VALUE, pas &apos;%1&apos;</translation>
    </message>
    <message>
        <source>%1 would then have an error: %2</source>
        <translation>%1 aurait alors une erreur: %2</translation>
    </message>
    <message>
        <source>%1 is left as it was</source>
        <translation>%1 est laissé tel quel</translation>
    </message>
    <message>
        <source>changes a watched machine description: plug, unplug, set, ...</source>
        <translation>modifie une description de machine observée: plug, unplug, set, ...</translation>
    </message>
    <message>
        <source>runs a program on a recorded session, replayed step by step</source>
        <translation>exécute un programme sur une session enregistrée, rejouée pas à pas</translation>
    </message>
    <message>
        <source>Shows what Kaldo makes of a machine description or of the machine it runs on,
checks machine descriptions, records the machine it runs on as one, mounts,
unmounts and ejects its storage, changes machine descriptions that applications
watch, and records sessions and replays them into programs.</source>
        <translation>Montre ce que Kaldo fait d&apos;une description de machine ou de la machine sur laquelle
il tourne, vérifie des descriptions de machine, enregistre la machine sur laquelle il
tourne sous forme de description, monte, démonte et éjecte ses supports, modifie des
descriptions de machine que des applications observent, et enregistre des sessions
et les rejoue dans des programmes.</translation>
    </message>
    <message>
        <source>a command is missing: list, details, query, monitor, check, record, mount, unmount, eject, fake or replay</source>
        <translation>une commande manque: list, details, query, monitor, check, record, mount, unmount, eject, fake ou replay</translation>
    </message>
    <message>
        <source>Prints what happens to the devices, as it happens, until interrupted: one line
for each device added or removed, each change of a device&apos;s raw properties
(the keys and whether they were added, modified or removed), each new value of
a figure of its interfaces (a battery&apos;s charge, state and times), each mount
and unmount and each condition a device raises, after the time (UTC) and with
the device&apos;s product and node beside its UDI. --json writes one JSON object per
line instead. --record DIR records the session as well, for replay.</source>
        <translation>Affiche ce qui arrive aux périphériques, au moment où cela arrive, jusqu&apos;à
l&apos;interruption: une ligne pour chaque périphérique ajouté ou retiré, chaque
changement des propriétés brutes d&apos;un périphérique (les clés et si elles ont été
ajoutées, modifiées ou retirées), chaque nouvelle valeur d&apos;une grandeur de ses
interfaces (la charge, l&apos;état et les durées d&apos;une batterie), chaque montage et
démontage et chaque condition qu&apos;un périphérique signale, après l&apos;heure (UTC) et
avec le produit et le nœud du périphérique à côté de son UDI. --json écrit à la
place un objet JSON par ligne. --record DIR enregistre aussi la session, pour la
rejouer.</translation>
    </message>
    <message>
        <source>%1 is not empty: a recording goes into a new folder, or an empty one</source>
        <translation>%1 n&apos;est pas vide: un enregistrement va dans un nouveau dossier, ou un dossier vide</translation>
    </message>
    <message>
        <source>%1 is no folder</source>
        <translation>%1 n&apos;est pas un dossier</translation>
    </message>
    <message>
        <source>cannot make the folder %1</source>
        <translation>impossible de créer le dossier %1</translation>
    </message>
    <message>
        <source>Record the session in the new folder DIR as well: the machine as it is at the start, as record writes it (machine.xml), and what happens to it, step by step (timeline.xml), for replay.</source>
        <translation>Enregistrer aussi la session dans le nouveau dossier DIR: la machine telle qu&apos;elle est au début, comme record l&apos;écrit (machine.xml), et ce qui lui arrive, étape par étape (timeline.xml), pour la rejouer.</translation>
    </message>
    <message>
        <source>plug: the UDI of the new device.</source>
        <translation>plug: l&apos;UDI du nouveau périphérique.</translation>
    </message>
    <message>
        <source>plug: a property of the new device; once for each.</source>
        <translation>plug: une propriété du nouveau périphérique; une fois pour chacune.</translation>
    </message>
    <message>
        <source>plug: the devices DEVICE... of the machine description FILE, with the devices below them.</source>
        <translation>plug: les périphériques DEVICE... de la description de machine FILE, avec les périphériques en dessous.</translation>
    </message>
    <message>
        <source>set: remove the property KEY; once for each.</source>
        <translation>set: retirer la propriété KEY; une fois pour chacune.</translation>
    </message>
    <message>
        <source>break: mend the device instead.</source>
        <translation>break: réparer plutôt le périphérique.</translation>
    </message>
    <message>
        <source>Replay N times as fast as recorded (1 by default); 0: each step as soon as the program has taken the one before.</source>
        <translation>Rejouer N fois plus vite qu&apos;enregistré (1 par défaut); 0: chaque étape dès que le programme a pris la précédente.</translation>
    </message>
    <message>
        <source>Replay a step each time Enter is pressed.</source>
        <translation>Rejouer une étape à chaque appui sur Entrée.</translation>
    </message>
    <message>
        <source>cannot follow the reads of %1: %2</source>
        <translation>impossible de suivre les lectures de %1: %2</translation>
    </message>
    <message>
        <source>cannot run %1: %2</source>
        <translation>impossible d&apos;exécuter %1: %2</translation>
    </message>
    <message>
        <source>waiting for the program to read the machine description</source>
        <translation>en attente de la lecture de la description de machine par le programme</translation>
    </message>
    <message>
        <source>waiting for the program to take step %1</source>
        <translation>en attente de l&apos;étape %1 par le programme</translation>
    </message>
    <message>
        <source>step %1 of %2 at %3 s: %4; press Enter</source>
        <translation>étape %1 sur %2 à %3 s: %4; appuyez sur Entrée</translation>
    </message>
    <message>
        <source>the program ended after %1 of %2 steps</source>
        <translation>le programme a terminé après %1 étapes sur %2</translation>
    </message>
    <message>
        <source>The recording: a folder that monitor --record wrote.</source>
        <translation>L&apos;enregistrement: un dossier que monitor --record a écrit.</translation>
    </message>
    <message>
        <source>The program to run on it, with its arguments, after --.</source>
        <translation>Le programme à exécuter dessus, avec ses arguments, après --.</translation>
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
        <translation>Exécute PROGRAM sur la session enregistrée DIR: avec KALDO_FAKEHW qui nomme une copie
de travail de la machine enregistrée et KALDO_FAKEHW_WATCH=1, pour que son backend
factice suive la copie, et sans KALDO_BACKENDS. Les étapes de la chronologie sont
appliquées à la copie au rythme enregistré, compté à partir de la première lecture
par le programme, et chacune seulement une fois que le programme a lu la précédente:
il voit les signaux de chaque étape, dans l&apos;ordre. --json écrit, une fois le
programme terminé, combien d&apos;étapes il a prises. Code de sortie: celui du programme;
1 si un signal l&apos;a terminé, si l&apos;enregistrement a une erreur ou si le programme ne
peut pas être exécuté; 2 en cas d&apos;erreur d&apos;utilisation.</translation>
    </message>
    <message>
        <source>replay needs a DIR and a PROGRAM</source>
        <translation>replay a besoin d&apos;un DIR et d&apos;un PROGRAM</translation>
    </message>
    <message>
        <source>replay needs a PROGRAM to run, after --</source>
        <translation>replay a besoin d&apos;un PROGRAM à exécuter, après --</translation>
    </message>
    <message>
        <source>--speed takes a number from 0, not &apos;%1&apos;</source>
        <translation>--speed prend un nombre à partir de 0, pas &apos;%1&apos;</translation>
    </message>
    <message>
        <source>--speed and --steps exclude each other</source>
        <translation>--speed et --steps s&apos;excluent</translation>
    </message>
    <message>
        <source>the recording %1 has errors: it is not replayed</source>
        <translation>l&apos;enregistrement %1 a des erreurs: il n&apos;est pas rejoué</translation>
    </message>
    <message>
        <source>cannot make a working copy of %1: %2</source>
        <translation>impossible de faire une copie de travail de %1: %2</translation>
    </message>
</context>
</TS>

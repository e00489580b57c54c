<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr" sourcelanguage="en">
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
        <source>(no product)</source>
        <translation>(aucun produit)</translation>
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
        <source>Show the devices as the tree of their parents.</source>
        <translation>Afficher les périphériques sous forme d&apos;arbre de leurs parents.</translation>
    </message>
    <message>
        <source>Lists every device with its UDI, product, vendor, parent, icon and interfaces
(GenericInterface, which every device offers, is left out of the text).</source>
        <translation>Liste chaque périphérique avec son UDI, son produit, son fabricant, son parent, son
icône et ses interfaces (GenericInterface, que chaque périphérique offre, est omise
du texte).</translation>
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
        <source>Shows what Kaldo makes of a machine description, checks machine descriptions,
and records the machine it runs on as one.</source>
        <translation>Montre ce que Kaldo fait d&apos;une description de machine, vérifie des descriptions
de machine et enregistre la machine sur laquelle il tourne sous forme de description.</translation>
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
        <source>  --machine FILE  Read the devices of the machine description FILE instead of
                  the one that $KALDO_FAKEHW names (list, details and query;
                  before or after the command).
  -h, --help      Show this help; &apos;kaldo-hardware COMMAND --help&apos; shows a command&apos;s.
  --version       Show the version of Kaldo.</source>
        <translation>  --machine FILE  Lire les périphériques de la description de machine FILE au lieu
                  de celle que nomme $KALDO_FAKEHW (list, details et query; avant
                  ou après la commande).
  -h, --help      Afficher cette aide; &apos;kaldo-hardware COMMAND --help&apos; affiche
                  celle d&apos;une commande.
  --version       Afficher la version de Kaldo.</translation>
    </message>
    <message>
        <source>Every command takes --json to write its result as JSON. Exit status: 0 success,
1 a fault was found (an unknown device, a bad file, an error in a checked file,
an output that cannot be written), 2 a usage error or a query that does not parse.</source>
        <translation>Chaque commande accepte --json pour écrire son résultat en JSON. Code de sortie:
0 succès, 1 un défaut a été trouvé (un périphérique inconnu, un fichier incorrect,
une erreur dans un fichier vérifié, une sortie impossible à écrire), 2 une erreur
d&apos;utilisation ou une requête qui ne s&apos;analyse pas.</translation>
    </message>
    <message>
        <source>a command is missing: list, details, query, check or record</source>
        <translation>il manque une commande: list, details, query, check ou record</translation>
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
        <source>Lists the devices that match PREDICATE (words after the first are joined to it
with spaces). A PREDICATE that does not parse is an error: the parser&apos;s message
and where it stopped go to standard error, and the exit status is 2.</source>
        <translation>Liste les périphériques qui satisfont PREDICATE (les mots après le premier y sont
joints par des espaces). Un PREDICATE qui ne s&apos;analyse pas est une erreur: le
message de l&apos;analyseur et l&apos;endroit où il s&apos;est arrêté vont sur la sortie
d&apos;erreur, et le code de sortie est 2.</translation>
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
        <source>skipped %1: it does not exist</source>
        <translation>%1 ignoré: il n&apos;existe pas</translation>
    </message>
    <message>
        <source>skipped %1: %2</source>
        <translation>%1 ignoré: %2</translation>
    </message>
    <message>
        <source>it is a directory</source>
        <translation>c&apos;est un répertoire</translation>
    </message>
    <message>
        <source>skipped %1: it is not a readable directory</source>
        <translation>%1 ignoré: ce n&apos;est pas un répertoire lisible</translation>
    </message>
    <message>
        <source>Read proc/, sys/ and run/udev/ below DIR instead of /.</source>
        <translation>Lire proc/, sys/ et run/udev/ sous DIR au lieu de /.</translation>
    </message>
    <message>
        <source>Write to FILE instead of standard output.</source>
        <translation>Écrire dans FILE au lieu de la sortie standard.</translation>
    </message>
    <message>
        <source>Writes a machine description of the machine this runs on: the computer,
its processors, block devices as drives and volumes, batteries and mounted
network shares, read from /proc, /sys and udev&apos;s database without
privileges. Sources that cannot be read are skipped with a note. --json
writes the same devices as JSON instead (not loadable by the library).</source>
        <translation>Écrit une description de la machine sur laquelle il tourne: l&apos;ordinateur, ses
processeurs, les périphériques bloc comme lecteurs et volumes, les batteries et
les partages réseau montés, lus dans /proc, /sys et la base de données d&apos;udev
sans privilèges. Les sources illisibles sont ignorées avec une note. --json écrit
les mêmes périphériques en JSON à la place (non chargeable par la bibliothèque).</translation>
    </message>
    <message>
        <source>record takes no arguments, not &apos;%1&apos;</source>
        <translation>record ne prend aucun argument, pas même &apos;%1&apos;</translation>
    </message>
    <message>
        <source>the root %1 is not a directory</source>
        <translation>la racine %1 n&apos;est pas un répertoire</translation>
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
        <source>no machine description: give --machine FILE or set KALDO_FAKEHW; without one there are no devices</source>
        <translation>aucune description de machine: indiquez --machine FILE ou définissez KALDO_FAKEHW; sans elle, il n&apos;y a aucun périphérique</translation>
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
</context>
</TS>

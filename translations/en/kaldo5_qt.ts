<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="en">
<context>
    <name>Tool::Text</name>
    <message numerus="yes">
        <source>&apos;%1&apos; names %n devices; give one of their UDIs: %2</source>
        <translation>
            <numerusform>&apos;%1&apos; names %n device; give its UDI: %2</numerusform>
            <numerusform>&apos;%1&apos; names %n devices; give one of their UDIs: %2</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n error(s)</source>
        <translation>
            <numerusform>%n error</numerusform>
            <numerusform>%n errors</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n warning(s)</source>
        <translation>
            <numerusform>%n warning</numerusform>
            <numerusform>%n warnings</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 of %n devices is not recorded exactly: %2</source>
        <translation>
            <numerusform>%1 of %n device is not recorded exactly: %2</numerusform>
            <numerusform>%1 of %n devices is not recorded exactly: %2</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n byte(s)</source>
        <translation>
            <numerusform>%n byte</numerusform>
            <numerusform>%n bytes</numerusform>
        </translation>
    </message>
</context>
</TS>

<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>Kaldo::DeviceInterface</name>
    <message>
        <source>Battery</source>
        <comment>Battery device type</comment>
        <translation>de Battery</translation>
    </message>
    <message>
        <source>Processor</source>
        <comment>Processor device type</comment>
        <translation>de Processor</translation>
    </message>
</context>
</TS>

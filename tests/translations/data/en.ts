<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>Kaldo::DeviceInterface</name>
    <message>
        <source>Battery</source>
        <comment>Battery device type</comment>
        <translation>en Battery</translation>
    </message>
    <message>
        <source>Camera</source>
        <comment>Camera device type</comment>
        <translation>en Camera</translation>
    </message>
</context>
</TS>

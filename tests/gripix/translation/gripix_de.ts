<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>gripix::TUndoRecorder</name>
    <message>
        <source>Move</source>
        <translation>Verschieben</translation>
    </message>
    <message>
        <source>Resize</source>
        <translation>Größe ändern</translation>
    </message>
    <message>
        <source>Arrange</source>
        <translation>Anordnen</translation>
    </message>
    <message>
        <source>Restore Layout</source>
        <translation>Layout wiederherstellen</translation>
    </message>
</context>
<context>
    <name>gripix::TLayoutFile</name>
    <message>
        <source>The layout is not a JSON object</source>
        <translation>Das Layout ist kein JSON-Objekt</translation>
    </message>
</context>
</TS>

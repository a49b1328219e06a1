<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1">
<context>
    <name>gripix::demo::ChooseLayoutFile</name>
    <message>
        <source>Layouts (*.json);;All files (*)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save Layout</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Load Layout</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>gripix::demo::TMainForm</name>
    <message>
        <source>Cannot open %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot load %1: the file is empty</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Align &amp;Left Edges</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Align &amp;Right Edges</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Align &amp;Top Edges</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Align &amp;Bottom Edges</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Align &amp;Horizontal Centres</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Align &amp;Vertical Centres</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Same &amp;Width</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Same H&amp;eight</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Same &amp;Size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Space Evenly &amp;Across</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Space Evenly &amp;Down</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save Layout...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Load Layout...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Arrange</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Marquee Selection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>S&amp;nap Guides</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bring to &amp;Front</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Send to Bac&amp;k</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Equal Spacing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keep &amp;Inside</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Drag on &amp;First Press</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keep Aspect with Shift</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show &amp;Distances</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Drop into &amp;Containers</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>gripix::demo::TOpenPictureDialog</name>
    <message>
        <source>All pictures (%1);;%2;;All files (*)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>

<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1">
<context>
    <name>gripix::TGripixPlugin</name>
    <message>
        <source>Lets the user move and resize the container&apos;s controls while the program runs.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dropped on a container, it lets the running program&apos;s user select, move and resize the controls registered with it, with the mouse and the keyboard.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>gripix::TLayoutFile</name>
    <message>
        <source>The layout is not valid JSON: %1 at offset %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The layout has the member %1 twice, the second at offset %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The layout is not a JSON object</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unknown member %1 skipped</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The layout has no &quot;version&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The layout has no &quot;controls&quot; object</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Control %1: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no such control below the Parent</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the control is not registered</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the entry is not an object</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is missing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 must be an integer, not %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 %2 is out of range (%3 to %4)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 must be true or false, not %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Control %1: unknown member %2 skipped</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the device</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot save the layout to %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the device is not open for writing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot read the layout: the device is not open for reading</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot read the layout from %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>reading failed after %1 bytes: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the layout is larger than %1 bytes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unsupported layout &quot;version&quot; %1 (expected %2 or %3)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 must be a path, not %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the parent %1 names no registered container</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the control cannot leave its container</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Control %1: the parent %2 lies inside the control</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>gripix::TSizeBtn</name>
    <message>
        <source>Left handle of %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Top handle of %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Right handle of %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bottom handle of %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Top-left handle of %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Top-right handle of %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bottom-right handle of %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bottom-left handle of %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>gripix::TUndoRecorder</name>
    <message>
        <source>Move</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Resize</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Arrange</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restore Layout</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>gripix::platform::TPicture</name>
    <message>
        <source>Cannot load the picture &quot;%1&quot;: %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the file does not exist</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it is not a regular file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the file is empty</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>there is no reader for the extension &quot;%1&quot;</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>

<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja" sourcelanguage="en">
<context>
    <name>Form1</name>
    <message>
        <source>initial x</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>initial y</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>final x</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The %1 &quot;%2&quot; is beyond the range of numbers this program can compute with (about ±1.8e308), so it was not taken. The %1 stays as it was.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The initial x and the final x are too far apart to count the steps of 0.05 between them; a run may have at most %1 steps. Choose an initial and a final x closer together.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This run would need %1 steps of 0.05, but a run may have at most %2. Choose an initial and a final x closer together.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The run of &quot;%1&quot; stopped at x = %2: a value went beyond the range of double-precision numbers. The dots and rows before it are kept.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no equation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The results list holds at most %1 rows and already has %2; this run would add %3. Click Ready to empty the list, then run again.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ResultsView</name>
    <message>
        <source>&amp;Copy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select &amp;All</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>

<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja" sourcelanguage="en">
<context>
    <name>Form1</name>
    <message>
        <source>initial x</source>
        <translation>x の初期値</translation>
    </message>
    <message>
        <source>initial y</source>
        <translation>y の初期値</translation>
    </message>
    <message>
        <source>final x</source>
        <translation>x の最終値</translation>
    </message>
    <message>
        <source>The %1 &quot;%2&quot; is beyond the range of numbers this program can compute with (about ±1.8e308), so it was not taken. The %1 stays as it was.</source>
        <translation>%1「%2」は、このプログラムで計算できる数の範囲（およそ ±1.8e308）を超えているため、受け付けませんでした。%1は前の値のままです。</translation>
    </message>
    <message>
        <source>The initial x and the final x are too far apart to count the steps of 0.05 between them; a run may have at most %1 steps. Choose an initial and a final x closer together.</source>
        <translation>x の初期値と最終値が離れすぎていて、その間の 0.05 刻みのステップ数を数えられません。1 回の計算は %1 ステップまでです。x の初期値と最終値をもっと近づけてください。</translation>
    </message>
    <message>
        <source>This run would need %1 steps of 0.05, but a run may have at most %2. Choose an initial and a final x closer together.</source>
        <translation>この計算には 0.05 刻みで %1 ステップが必要ですが、1 回の計算は %2 ステップまでです。x の初期値と最終値をもっと近づけてください。</translation>
    </message>
    <message>
        <source>The run of &quot;%1&quot; stopped at x = %2: a value went beyond the range of double-precision numbers. The dots and rows before it are kept.</source>
        <translation>「%1」の計算は x = %2 で止まりました。値が倍精度の数の範囲を超えたためです。それまでの点と行はそのまま残してあります。</translation>
    </message>
    <message>
        <source>no equation</source>
        <translation>式の選択なし</translation>
    </message>
    <message>
        <source>The results list holds at most %1 rows and already has %2; this run would add %3. Click Ready to empty the list, then run again.</source>
        <translation>結果の一覧に入るのは %1 行までで、今は %2 行あります。この計算ではさらに %3 行増えます。Ready をクリックして一覧を空にしてから、もう一度計算してください。</translation>
    </message>
    <message>
        <source>no equation chosen (y&apos; = 0)</source>
        <translation>式が選ばれていない状態（y&apos; = 0）</translation>
    </message>
    <message>
        <source>%1 at x = %2: stopped at once, as a value went beyond the range of numbers; no rows were added.</source>
        <translation>%1、x = %2：値が数の範囲を超えたため、すぐに止まりました。行は追加されていません。</translation>
    </message>
    <message>
        <source>%1 from x = %2: the final x, %3, lies before the initial x, so only the starting point was drawn and no rows were added.</source>
        <translation>%1、x = %2 から：x の最終値 %3 が初期値より前にあるため、始点だけを描き、行は追加していません。</translation>
    </message>
    <message>
        <source>%1 at x = %2 only, with no step</source>
        <translation>%1、x = %2 の 1 点のみ（ステップなし）</translation>
    </message>
    <message>
        <source>%1 from x = %2 to x = %3 in 1 step of 0.05</source>
        <translation>%1、x = %2 から x = %3 まで 0.05 刻みで 1 ステップ</translation>
    </message>
    <message>
        <source>%1 from x = %2 to x = %3 in %4 steps of 0.05</source>
        <translation>%1、x = %2 から x = %3 まで 0.05 刻みで %4 ステップ</translation>
    </message>
    <message>
        <source>%1, stopped early as a value went beyond the range of numbers</source>
        <translation>%1（値が数の範囲を超えたため途中で停止）</translation>
    </message>
    <message>
        <source>%1: red dots for y, blue dots for y&apos;. The last row reads x = %2, y = %3.</source>
        <translation>%1。赤い点が y、青い点が y&apos; です。最後の行は x = %2、y = %3 です。</translation>
    </message>
    <message>
        <source>No run was made. %1</source>
        <translation>計算は行われませんでした。%1</translation>
    </message>
    <message>
        <source>The plot shows only the axes: x from -2 to 18 and y from -10 to 10, with a tick at every whole number.</source>
        <translation>グラフには軸だけが描かれています。x は -2 から 18、y は -10 から 10 で、整数ごとに目盛りがあります。</translation>
    </message>
    <message>
        <source>The plot is empty.</source>
        <translation>グラフには何も描かれていません。</translation>
    </message>
    <message>
        <source>The plot shows one run: %1</source>
        <translation>グラフには 1 回分の計算が描かれています：%1</translation>
    </message>
    <message>
        <source>The plot shows %1 runs; the last: %2</source>
        <translation>グラフには %1 回分の計算が描かれています。最後の計算：%2</translation>
    </message>
    <message>
        <source>%1 No axes are drawn; Ready draws them.</source>
        <translation>%1 軸は描かれていません。Ready をクリックすると描かれます。</translation>
    </message>
</context>
<context>
    <name>PlotArea</name>
    <message>
        <source>Copy Picture</source>
        <translation>図をコピー</translation>
    </message>
</context>
<context>
    <name>ResultsView</name>
    <message>
        <source>&amp;Copy</source>
        <translation>コピー(&amp;C)</translation>
    </message>
    <message>
        <source>Select &amp;All</source>
        <translation>すべて選択(&amp;A)</translation>
    </message>
</context>
</TS>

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
        <source>The initial x and the final x are too far apart to count the steps of %2 between them; a run may have at most %1 steps. Choose an initial and a final x closer together.</source>
        <translation>x の初期値と最終値が離れすぎていて、その間の %2 刻みのステップ数を数えられません。1 回の計算は %1 ステップまでです。x の初期値と最終値をもっと近づけてください。</translation>
    </message>
    <message>
        <source>This run would need %1 steps of %3, but a run may have at most %2. Choose an initial and a final x closer together.</source>
        <translation>この計算には %3 刻みで %1 ステップが必要ですが、1 回の計算は %2 ステップまでです。x の初期値と最終値をもっと近づけてください。</translation>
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
        <source>%1 from x = %2 to x = %3 in 1 step of %4</source>
        <translation>%1、x = %2 から x = %3 まで %4 刻みで 1 ステップ</translation>
    </message>
    <message>
        <source>%1 from x = %2 to x = %3 in %4 steps of %5</source>
        <translation>%1、x = %2 から x = %3 まで %5 刻みで %4 ステップ</translation>
    </message>
    <message>
        <source>%1, stopped early as a value went beyond the range of numbers</source>
        <translation>%1（値が数の範囲を超えたため途中で停止）</translation>
    </message>
    <message>
        <source>No run was made. %1</source>
        <translation>計算は行われませんでした。%1</translation>
    </message>
    <message>
        <source>The plot shows only the axes: x from %1 to %2 and y from %3 to %4, with a tick at every whole number.</source>
        <translation>グラフには軸だけが描かれています。x は %1 から %2、y は %3 から %4 で、整数ごとに目盛りがあります。</translation>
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
    <message>
        <source>The %1 selected rows were not copied: a spreadsheet holds at most %2 rows. Select fewer rows, or print the whole table with the command zudozurize-table.</source>
        <translation>選んだ %1 行はコピーしませんでした。表計算ソフトのシートに入るのは %2 行までです。選ぶ行を減らすか、コマンド zudozurize-table で表全体を出力してください。</translation>
    </message>
    <message>
        <source>y prime equals minus y</source>
        <translation>y プライム イコール マイナス y</translation>
    </message>
    <message>
        <source>y prime equals x minus y</source>
        <translation>y プライム イコール x マイナス y</translation>
    </message>
    <message>
        <source>y prime equals 2</source>
        <translation>y プライム イコール 2</translation>
    </message>
    <message>
        <source>y prime equals sine of 4 x</source>
        <translation>y プライム イコール サイン 4 x</translation>
    </message>
    <message>
        <source>y prime equals x times cosine of 4 x, minus y</source>
        <translation>y プライム イコール x かける コサイン 4 x、マイナス y</translation>
    </message>
    <message>
        <source>y prime equals x over 2, minus sine of the sum x plus y</source>
        <translation>y プライム イコール 2 ぶんの x、マイナス サイン かっこ x プラス y かっことじ</translation>
    </message>
    <message>
        <source>no equation chosen, so y prime equals 0</source>
        <translation>式が選ばれていないため y プライム イコール 0</translation>
    </message>
    <message>
        <source>%1: red dots for y, blue dots for y prime. The last row reads x = %2, y = %3.</source>
        <translation>%1。赤い点が y、青い点が y プライム です。最後の行は x = %2、y = %3 です。</translation>
    </message>
    <message>
        <source>Help text</source>
        <translation>ヘルプの文</translation>
    </message>
    <message>
        <source>Equations</source>
        <translation>式の一覧</translation>
    </message>
    <message>
        <source>Results</source>
        <translation>結果の一覧</translation>
    </message>
    <message>
        <source>Initial y</source>
        <translation>y の初期値</translation>
    </message>
    <message>
        <source>Final x</source>
        <translation>x の最終値</translation>
    </message>
    <message>
        <source>Initial x</source>
        <translation>x の初期値</translation>
    </message>
    <message>
        <source>Plot area</source>
        <translation>グラフ</translation>
    </message>
    <message>
        <source>%1 1 row added.</source>
        <translation>%1この計算で 1 行を追加しました。</translation>
    </message>
    <message>
        <source>%1 %2 rows added.</source>
        <translation>%1この計算で %2 行を追加しました。</translation>
    </message>
    <message>
        <source>x, y: %1, %2</source>
        <translation>x、y：%1、%2</translation>
    </message>
    <message>
        <source>1 row copied.</source>
        <translation>1 行をコピーしました。</translation>
    </message>
    <message>
        <source>%1 rows copied.</source>
        <translation>%1 行をコピーしました。</translation>
    </message>
    <message>
        <source>No rows selected.</source>
        <translation>選んでいる行はありません。</translation>
    </message>
    <message>
        <source>1 row selected.</source>
        <translation>1 行を選んでいます。</translation>
    </message>
    <message>
        <source>%1 rows selected.</source>
        <translation>%1 行を選んでいます。</translation>
    </message>
    <message>
        <source>Picture of the plot copied.</source>
        <translation>グラフの図をコピーしました。</translation>
    </message>
    <message>
        <source>Axes drawn; the results list and the three boxes are empty.</source>
        <translation>軸を描きました。結果の一覧と 3 つの入力欄は空です。</translation>
    </message>
    <message>
        <source>Help text shown: choose an equation, click Ready, type the initial x and press Enter, type the initial y and press Enter, type the final x and press Enter.</source>
        <translation>ヘルプを表示しました：関数を選び、Ready をクリックし、x の初期値を入力して Enter、y の初期値を入力して Enter、x の最終値を入力して Enter を押します。</translation>
    </message>
    <message>
        <source>y prime</source>
        <translation>y プライム</translation>
    </message>
    <message>
        <source>%1, then %2</source>
        <translation>%1、続いて %2</translation>
    </message>
    <message>
        <source>leaves the plot through the top after x = %1</source>
        <translation>x = %1 のあと上の端からグラフの外に出</translation>
    </message>
    <message>
        <source>leaves the plot through the bottom after x = %1</source>
        <translation>x = %1 のあと下の端からグラフの外に出</translation>
    </message>
    <message>
        <source>comes back through the top at x = %1</source>
        <translation>x = %1 で上の端からグラフに戻り</translation>
    </message>
    <message>
        <source>comes back through the bottom at x = %1</source>
        <translation>x = %1 で下の端からグラフに戻り</translation>
    </message>
    <message>
        <source>enters the plot through the top at x = %1</source>
        <translation>x = %1 で上の端からグラフに入り</translation>
    </message>
    <message>
        <source>enters the plot through the bottom at x = %1</source>
        <translation>x = %1 で下の端からグラフに入り</translation>
    </message>
    <message>
        <source>%1 stays outside the plot, above and below it.</source>
        <translation>%1 はグラフの外、上側と下側にあります。</translation>
    </message>
    <message>
        <source>%1 stays outside the plot, above it.</source>
        <translation>%1 はグラフの外、上側にあります。</translation>
    </message>
    <message>
        <source>%1 stays outside the plot, below it.</source>
        <translation>%1 はグラフの外、下側にあります。</translation>
    </message>
    <message>
        <source>Within the plot, %1 is %2.</source>
        <translation>グラフの中で %1 は %2 です。</translation>
    </message>
    <message>
        <source>Within the plot, %1 stays at %2.</source>
        <translation>グラフの中で %1 は %2 のままです。</translation>
    </message>
    <message>
        <source>Within the plot, %1 oscillates, turning %2 times between x = %3 and x = %4.</source>
        <translation>グラフの中で %1 は振動し、x = %3 から x = %4 までに %2 回向きを変えます。</translation>
    </message>
    <message>
        <source>rises from x = %1 to x = %2</source>
        <translation>x = %1 から x = %2 まで上がり</translation>
    </message>
    <message>
        <source>falls from x = %1 to x = %2</source>
        <translation>x = %1 から x = %2 まで下がり</translation>
    </message>
    <message>
        <source>Within the plot, %1 %2.</source>
        <translation>グラフの中で %1 は %2ます。</translation>
    </message>
    <message>
        <source>%1 leaves the plot %2 times, first after x = %3.</source>
        <translation>%1 は %2 回グラフの外に出ます。最初は x = %3 のあとです。</translation>
    </message>
    <message>
        <source>%1 %2.</source>
        <translation>%1 は %2ます。</translation>
    </message>
    <message>
        <source>None of the last run&apos;s dots lies within the plot&apos;s width, from x = %1 to x = %2.</source>
        <translation>最後の計算の点は、グラフの幅（x = %1 から x = %2）の中に 1 つもありません。</translation>
    </message>
    <message>
        <source>The plot shows the last run at x = %1 only.</source>
        <translation>グラフには最後の計算の x = %1 だけが見えています。</translation>
    </message>
    <message>
        <source>The plot shows the last run from x = %1 to x = %2.</source>
        <translation>グラフには最後の計算の x = %1 から x = %2 までが見えています。</translation>
    </message>
    <message>
        <source>y</source>
        <translation>y</translation>
    </message>
    <message>
        <source>There is no run to trace or play: make a run first.</source>
        <translation>たどる計算も鳴らす計算もありません。先に計算してください。</translation>
    </message>
    <message>
        <source>x %1, y %2</source>
        <translation>x %1、y %2</translation>
    </message>
    <message>
        <source>%1, right of the plot</source>
        <translation>%1、グラフの右の外</translation>
    </message>
    <message>
        <source>%1, left of the plot</source>
        <translation>%1、グラフの左の外</translation>
    </message>
    <message>
        <source>%1, above the plot</source>
        <translation>%1、グラフの上の外</translation>
    </message>
    <message>
        <source>%1, below the plot</source>
        <translation>%1、グラフの下の外</translation>
    </message>
    <message>
        <source>None of the last run&apos;s dots lies within the plot&apos;s width, so there is nothing to play.</source>
        <translation>最後の計算の点はグラフの幅の中に 1 つもないため、鳴らすものがありません。</translation>
    </message>
    <message>
        <source>Speed %1 of %2: a run plays in %3 seconds.</source>
        <translation>速さ %1（%2 段階）：1 回の計算を %3 秒で鳴らします。</translation>
    </message>
    <message>
        <source>No sound device was found, so the plot cannot be heard. Everything else works as before.</source>
        <translation>音を出す装置が見つからないため、グラフを音で聞くことはできません。ほかの機能はこれまでどおり使えます。</translation>
    </message>
    <message>
        <source>No sound device.</source>
        <translation>音を出す装置がありません。</translation>
    </message>
    <message>
        <source>%1 %2</source>
        <translation>%1%2</translation>
    </message>
</context>
<context>
    <name>PlotArea</name>
    <message>
        <source>Copy Picture</source>
        <translation>図をコピー</translation>
    </message>
    <message>
        <source>Play y</source>
        <translation>y を鳴らす</translation>
    </message>
    <message>
        <source>Play y′</source>
        <translation>y′ を鳴らす</translation>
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
<context>
    <name>WebPage</name>
    <message>
        <source>No rows</source>
        <translation>行はありません</translation>
    </message>
    <message>
        <source>ZudozUrize has ended. Reload the page to start it again.</source>
        <translation>ZudozUrize を終了しました。もう一度使うには、ページを再読み込みしてください。</translation>
    </message>
    <message>
        <source>Start again</source>
        <translation>もう一度始める</translation>
    </message>
    <message>
        <source>Running: %1 of %2 steps</source>
        <translation>計算中：%2 ステップ中 %1 ステップ</translation>
    </message>
    <message>
        <source>Progress of the run</source>
        <translation>計算の進み具合</translation>
    </message>
    <message>
        <source>Select to Here</source>
        <translation>ここまで選択</translation>
    </message>
</context>
<context>
    <name>zudozurize</name>
    <message>
        <source>Usage: zudozurize [OPTION]...
Opens the ZudozUrize window, which solves y&apos; = f(x, y) with the classical
fourth-order Runge-Kutta method at a step of %1 and shows every step as a
red dot for y, a blue dot for y&apos; and a row of x and y.

Options:
  -h, --help          print this help and exit
  --version           print the version and exit

Qt&apos;s own options are accepted as well, among them:
  -platform NAME      window system: xcb (X11), wayland, offscreen, ...
  -display DISPLAY    the X display to open the window on
  -style STYLE        widget style, such as Fusion
  -reverse            lay the window out from right to left

Exit status: 0 when the window was closed; 1 when it could not be opened;
2 for a wrong option. The rows of one run are printed without a window by
zudozurize-table.
</source>
        <translation>使い方: zudozurize [オプション]...
ZudozUrize のウィンドウを開きます。y&apos; = f(x, y) を古典的な 4 次のルンゲ・クッタ法に
より刻み幅 %1 で解き、各ステップを y の赤い点、y&apos; の青い点、x と y の行で示します。

オプション:
  -h, --help          このヘルプを表示して終了する
  --version           バージョンを表示して終了する

Qt 自身のオプションも使えます。たとえば:
  -platform NAME      ウィンドウシステム: xcb (X11)、wayland、offscreen など
  -display DISPLAY    ウィンドウを開く X ディスプレイ
  -style STYLE        ウィジェットのスタイル (Fusion など)
  -reverse            ウィンドウを右から左へ配置する

終了ステータス: ウィンドウを閉じたときは 0、開けなかったときは 1、オプションの
誤りは 2。1 回の計算の行をウィンドウなしで出力するには zudozurize-table を
使います。
</translation>
    </message>
    <message>
        <source>unexpected argument %1</source>
        <translation>余分な引数 %1</translation>
    </message>
    <message>
        <source>unknown option %1</source>
        <translation>不明なオプション %1</translation>
    </message>
    <message>
        <source>option %1 needs a value</source>
        <translation>オプション %1 には値が必要です</translation>
    </message>
    <message>
        <source>there is no window system plugin named %1</source>
        <translation>%1 という名前のウィンドウシステムのプラグインはありません</translation>
    </message>
    <message>
        <source> (available: %1)</source>
        <translation>（使えるもの: %1）</translation>
    </message>
    <message>
        <source>could not connect to an X display: DISPLAY is not set</source>
        <translation>X ディスプレイに接続できませんでした: DISPLAY が設定されていません</translation>
    </message>
    <message>
        <source>could not connect to the X display %1</source>
        <translation>X ディスプレイ %1 に接続できませんでした</translation>
    </message>
    <message>
        <source>could not connect to the Wayland display %1</source>
        <translation>Wayland ディスプレイ %1 に接続できませんでした</translation>
    </message>
    <message>
        <source>zudozurize: cannot open the window: %1</source>
        <translation>zudozurize: ウィンドウを開けません: %1</translation>
    </message>
    <message>
        <source>zudozurize: write error: %1</source>
        <translation>zudozurize: 書き込みエラー: %1</translation>
    </message>
    <message>
        <source>zudozurize: %1 (--help lists the options)</source>
        <translation>zudozurize: %1（オプションの一覧は --help で表示されます）</translation>
    </message>
    <message>
        <source>zudozurize: no display to open the window on (neither DISPLAY nor WAYLAND_DISPLAY is set); to run it on a virtual display, use xvfb-run zudozurize</source>
        <translation>zudozurize: ウィンドウを開くディスプレイがありません（DISPLAY も WAYLAND_DISPLAY も設定されていません）。仮想ディスプレイで動かすには xvfb-run zudozurize を使ってください</translation>
    </message>
</context>
<context>
    <name>zudozurize-table</name>
    <message>
        <source>
       zudozurize-table --help | --version

Prints the table of one fourth-order Runge-Kutta run of y&apos; = f(x, y) from
(X1, Y1) towards X2 at a step of %1, one row per step: x with %2 decimals,
four blanks, y with %3 decimals. These are the rows the ZudozUrize window
lists for the same equation and values.

FNUM selects the equation:
</source>
        <translation>
        zudozurize-table --help | --version

y&apos; = f(x, y) を (X1, Y1) から X2 に向かって、4 次のルンゲ・クッタ法により
刻み幅 %1 で 1 回計算し、その表を 1 ステップ 1 行で出力します。各行は
小数 %2 桁の x、空白 4 つ、小数 %3 桁の y です。同じ式と値で ZudozUrize の
ウィンドウに並ぶ行と同じです。

FNUM で式を選びます:
</translation>
    </message>
    <message>
        <source>write error: %s</source>
        <translation>書き込みエラー: %s</translation>
    </message>
    <message>
        <source>zudozurize-table: %s (%s; --help explains)</source>
        <translation>zudozurize-table: %s（%s。詳しくは --help を参照）</translation>
    </message>
    <message>
        <source>X1 and X2 are too far apart to count the steps of %2 between them; a run may have at most %1 steps</source>
        <translation>X1 と X2 が離れすぎていて、その間の %2 刻みのステップ数を数えられません。1 回の計算は %1 ステップまでです</translation>
    </message>
    <message>
        <source>this run would need %1 steps of %3, but a run may have at most %2</source>
        <translation>この計算には %3 刻みで %1 ステップが必要ですが、1 回の計算は %2 ステップまでです</translation>
    </message>
    <message>
        <source>the run of &quot;%1&quot; stopped at x = %2: a value went beyond the range of double-precision numbers</source>
        <translation>「%1」の計算は x = %2 で止まりました。値が倍精度の数の範囲を超えました</translation>
    </message>
    <message>
        <source>unknown option &quot;%s&quot;</source>
        <translation>不明なオプション「%s」</translation>
    </message>
    <message>
        <source>expected %zu arguments, got %zu</source>
        <translation>引数は %zu つ必要ですが、%zu 個でした</translation>
    </message>
    <message>
        <source>FNUM must be a whole number from 1 to %d, not &quot;%s&quot;</source>
        <translation>FNUM には 1 から %d までの整数を指定してください。「%s」は使えません</translation>
    </message>
    <message>
        <source>%s &quot;%s&quot; is beyond the range of double-precision numbers</source>
        <translation>%s「%s」は倍精度の数の範囲を超えています</translation>
    </message>
    <message>
        <source>usage: zudozurize-table [--full | --sound=y|y&apos; [--speed=N]] [--] FNUM X1 Y1 X2</source>
        <translation>使い方: zudozurize-table [--full | --sound=y|y&apos; [--speed=N]] [--] FNUM X1 Y1 X2</translation>
    </message>
    <message>
        <source>
X1, Y1 and X2 are read as the window reads its boxes: &quot;.&quot; is the decimal
mark, an exponent such as 1e3 is allowed, and text that is not a number reads
as 0. Negative numbers are arguments, not options: zudozurize-table 2 -1.5 0 3
After --, every argument is taken as a number: zudozurize-table -- 1 -e 1 2

A run may have at most %1 steps.

Options:
  --full         print x and y with every digit they have: each as the shortest
                 decimal that reads back as the same double-precision number
  --sound=y, --sound=y&apos;
                 write, instead of the rows, a WAV file (32-bit float, stereo,
                 %2 Hz) of y or y&apos; as the window plays it: the dots within the
                 plot&apos;s width from left to right, the pitch following the value
                 and the stereo position following x
  --speed=N      the window&apos;s speed for --sound, 1 (slowest, %3 s) to %4
                 (fastest, %5 s); %6 when not given
  -h, --help     print this help and exit
  --version      print the version and exit

Exit status: 0 when every row or the whole sound was written; 1 when the run
was refused or stopped by an overflow (its message follows the rows printed
so far on standard error), or has no dot to play; 2 for a wrong argument; 3
when the output could not be written (a full disk, a closed pipe).
</source>
        <translation>
X1、Y1、X2 はウィンドウの入力欄と同じように読みます。小数点は &quot;.&quot;、1e3 の
ような指数も使えます。数でない文字列は 0 と読みます。負の数はオプションでは
なく引数です: zudozurize-table 2 -1.5 0 3
-- の後の引数はすべて数として扱います: zudozurize-table -- 1 -e 1 2

1 回の計算は %1 ステップまでです。

オプション:
  --full         x と y をすべての桁で出力する。それぞれ、読み戻すと同じ倍精度の
                 数になる最も短い 10 進数で表す
  --sound=y, --sound=y&apos;
                 行の代わりに、ウィンドウが鳴らすとおりの y または y&apos; の音を
                 WAV ファイル（32 ビット浮動小数点、ステレオ、%2 Hz）で書き出す。
                 グラフの幅の中の点を左から右へ、高さは値に、左右の位置は x に従う
  --speed=N      --sound の速さ。ウィンドウと同じく 1（最も遅い、%3 秒）から
                 %4（最も速い、%5 秒）まで。指定しないときは %6
  -h, --help     このヘルプを表示して終了する
  --version      バージョンを表示して終了する

終了ステータス: すべての行または音全体を書き出せたときは 0。計算を断ったとき、
値が範囲を超えて止まったとき（そのメッセージは、それまでに出力した行の後に
標準エラー出力に出ます）、または鳴らす点がないときは 1。引数の誤りは 2。
出力を書き込めなかったとき（ディスクがいっぱい、パイプが閉じているなど）は 3。
</translation>
    </message>
    <message>
        <source>the speed must be a whole number from 1 to %d, not &quot;%s&quot;</source>
        <translation>速さには 1 から %d までの整数を指定してください。「%s」は使えません</translation>
    </message>
    <message>
        <source>--full prints rows, --sound a sound: choose one</source>
        <translation>--full は行を、--sound は音を出力します。どちらか一方を選んでください</translation>
    </message>
</context>
</TS>

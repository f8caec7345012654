// The body text that the browser control gives of a page: markup, charsets,
// white space and lines as a browser lays them out, and pages that would
// make a parser recurse or take quadratic time.
#include "platform/page_text/inner_text.h"

#include "platform/page_text/markup_bounds.h"

#include <QtTest>

using platform::innerText;

namespace {

// The path is 49 characters long, which markerPathStartsTheText checks. The rows below put it
// right after a blank or a br, to show that the text starts with it exactly.
const QString kMarkerPath = QStringLiteral(R"(C:\Program Files\Tavrolin Yarvo\Version\1.0.1.exe)");

// Concatenates `unit` `times` times; for example repeated("<b>", 3) gives "<b><b><b>". The nesting
// rows build their deep pages with it.
QByteArray repeated(const char* unit, int times)
{
    return QByteArray(unit).repeated(times);
}

// A page of `count` numbered words, each between `before` and `after`.
QByteArray wordPage(const char* before, const char* after, int count)
{
    QByteArray page;
    // For example wordPage("<p>", "</p>\n", 2) gives "<p>0</p>\n<p>1</p>\n".
    for (int i = 0; i < count; ++i) page += before + QByteArray::number(i) + after;
    return page;
}

// The words of such a page, joined by `separator`.
QString words(int count, const QString& separator)
{
    QStringList all;
    // For example words(3, "\n\n") gives "0\n\n1\n\n2". The separator stands only between words,
    // never before the first or after the last, matching text with no leading or trailing breaks.
    for (int i = 0; i < count; ++i) all += QString::number(i);
    return all.join(separator);
}

}  // namespace

// Data-driven Qt Test: each slot ending in _data fills rows, and the slot of the same name without
// it runs once per row, fetching that row's columns.
class InnerTextTest : public QObject {
    Q_OBJECT

private slots:
    void text_data();
    void text();
    void markerPathStartsTheText();
    void hugeBody();
    void deepNesting_data();
    void deepNesting();
    void beyondNodeBudget_data();
    void beyondNodeBudget();
};

// Each row holds the raw page bytes, the Content-Type header value, and the exact text that
// innerText must return. An empty content type leaves the charset to the page itself.
void InnerTextTest::text_data()
{
    QTest::addColumn<QByteArray>("page");
    QTest::addColumn<QByteArray>("contentType");
    QTest::addColumn<QString>("expected");

    const QByteArray html = "text/html";
    // No bytes give an empty string, with no stray line break.
    QTest::newRow("empty page") << QByteArray() << html << "";
    QTest::newRow("markup left out") << QByteArray(R"(<p>a <b>bold</b>, <i>it</i> and <a href="x">link</a>!</p>)")
                                     << html << "a bold, it and link!";
    // The '<p>' inside the script string must not become markup. The contents of head, script,
    // style, noscript and template and the hidden span all add nothing, so only the four letters
    // remain.
    QTest::newRow("head, scripts and styles left out")
        << QByteArray(
               "<html><head><title>T</title><style>p{}</style><script>var x='<p>y</p>';</script></head>"
               "<body>a<script>document.write('s')</script>b<style>.c{}</style>c"
               "<noscript>n</noscript><template>t</template><span hidden>h</span>d</body></html>")
        << html << "abcd";
    // Form controls give neither their values nor their option text; only the button's label
    // survives.
    QTest::newRow("form fields left out")
        << QByteArray("<input value=v><textarea>t</textarea><select><option>o</select><button>Go</button>") << html
        << "Go";
    // The final "&copy" has no semicolon yet still decodes. The no-break space stays U+00A0 and is
    // not collapsed into an ordinary space.
    QTest::newRow("character references")
        << QByteArray("&lt;tag&gt; &amp; &quot;q&quot; &#65;&#x42; &eacute; a&nbsp;b &copy") << html
        << QString::fromUtf8("<tag> & \"q\" AB \u00e9 a\u00a0b \u00a9");
    // Runs of spaces, tabs, CR and LF collapse to one space and are trimmed at both ends. The
    // blanks inside and around <b> are shared, not doubled.
    QTest::newRow("white space collapsed") << QByteArray("  \n a \t\r\n b  <b> c </b>  d \n") << html << "a b c d";
    // In this row p is set off by a blank line on each side, while div, h1 and each li take a
    // single line break. Blanks between blocks vanish, and the unclosed li elements still end
    // lines.
    QTest::newRow("blocks on lines of their own")
        << QByteArray("<div>one</div>  <div> two </div>three<p>four</p>five<h1>six</h1><ul><li>7<li>8</ul>") << html
        << "one\ntwo\nthree\n\nfour\n\nfive\nsix\n7\n8";
    // Each br is one line break. The blanks beside them, including the one between the two brs,
    // are dropped, so "b <br> <br>c" reads "b\n\nc".
    QTest::newRow("line breaks at br") << QByteArray("a<br>b <br> <br>c") << html << "a\nb\n\nc";
    // The parser drops only the line feed right after the pre start tag and keeps the rest
    // verbatim, including the trailing blank. The pre block then takes one line break on each
    // side.
    QTest::newRow("pre keeps its white space")
        << QByteArray("x<pre>\n  a  b\n\tc </pre>y") << html << "x\n  a  b\n\tc \ny";
    // A line feed after a nested code start tag is not the one right after <pre>, so it stays.
    // Together with the block's own break it gives "a\n\nx".
    QTest::newRow("line feed after code in pre kept")
        << QByteArray("a<pre><code class=x>\nx</code></pre>") << html << "a\n\nx";
    // Cells are joined by tabs and rows by line feeds. The blanks around and between cells and the
    // table's own line feeds all vanish.
    QTest::newRow("table cells and rows")
        << QByteArray("<table>\n<tr> <td> a </td> <td>b</td> </tr>\n<tr><td>c</td><td>d</td></tr>\n</table>") << html
        << "a\tb\nc\td";
    // The parser repairs the misnesting by reopening b inside the paragraph. The text follows the
    // repaired tree: blank lines around "23", with no break between 2 and 3.
    QTest::newRow("misnested markup") << QByteArray("<b>1<p>2</b>3</p>4") << html << "1\n\n23\n\n4";
    // gumbo 0.10.1 took the MathML select for an HTML one and failed an assertion.
    QTest::newRow("MathML element named like an HTML one")
        << QByteArray("<table><math><select><mi><select><td>x</td></table>y") << html << "x\ny";
    // The blank after the body start tag is dropped, so the text starts exactly with the path.
    QTest::newRow("leading blank dropped") << ("<body> " + kMarkerPath.toUtf8() + "</body>") << html << kMarkerPath;
    // Unlike a leading blank, a leading br survives as a line feed.
    QTest::newRow("leading br kept") << ("<br>" + kMarkerPath.toUtf8()) << html << "\n" + kMarkerPath;
    // text/plain is not parsed: blanks and "<b>" stay as they are, while CR LF and a lone CR each
    // become one line feed.
    QTest::newRow("plain text as it is") << QByteArray("  a <b>\r\n b\r") << QByteArray("text/plain; charset=utf-8")
                                         << "  a <b>\n b\n";

    // With no charset from header or meta, the bytes are read as UTF-8, including a four-byte
    // sequence. That one yields a character outside the BMP, which is two QChars.
    QTest::newRow("UTF-8 by default") << QByteArray("caf\xc3\xa9 \xe2\x82\xac \xf0\x9d\x84\x9e") << html
                                      << QString::fromUtf8("caf\u00e9 \u20ac \U0001D11E");
    // Each malformed sequence becomes U+FFFD, and the string literal is split so that the hex
    // escapes do not swallow the letters after them. The expected string fixes how many
    // replacements each bad sequence yields.
    QTest::newRow("invalid UTF-8 replaced") << QByteArray(
                                                   "a\xff"
                                                   "b\xc3(c\xed\xa0\x80")
                                            << html << QString::fromUtf8("a\ufffdb\ufffd(c\ufffd\ufffd\ufffd");
    // The charset parameter of the Content-Type header chooses the decoder.
    QTest::newRow("windows-1252 from the header")
        << QByteArray("caf\xe9 \x80 \x93q\x94") << QByteArray("text/html; charset=windows-1252")
        << QString::fromUtf8("caf\u00e9 \u20ac \u201cq\u201d");
    // A quoted, upper-case label with no blank after the semicolon is still read, and a latin-1
    // label decodes as windows-1252.
    QTest::newRow("latin-1 label means windows-1252")
        << QByteArray("\x80") << QByteArray("text/html;charset=\"ISO-8859-1\"") << QString::fromUtf8("\u20ac");
    // With no charset in the header, a meta charset in the head is honoured.
    QTest::newRow("windows-1252 from meta charset")
        << QByteArray("<html><head><meta charset=\"windows-1252\"></head><body>caf\xe9</body>") << html
        << QString::fromUtf8("caf\u00e9");
    // The header is empty, so the charset comes from the meta http-equiv content, even when a
    // comment comes before it.
    QTest::newRow("windows-1252 from meta http-equiv")
        << QByteArray("<!-- x --><meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\">\x80")
        << QByteArray() << QString::fromUtf8("\u20ac");
    // The same latin-1 mapping applies to a label that comes from a meta.
    QTest::newRow("latin-1 label in meta means windows-1252")
        << QByteArray("<meta charset=iso-8859-1>\x80") << QByteArray() << QString::fromUtf8("\u20ac");
    // A meta that names UTF-16 decodes as UTF-8.
    QTest::newRow("UTF-16 label in meta means UTF-8")
        << QByteArray("<meta charset=utf-16>caf\xc3\xa9") << QByteArray() << QString::fromUtf8("caf\u00e9");
    // The header's charset wins over the meta's, so the two bytes decode as UTF-8.
    QTest::newRow("header before meta") << QByteArray("<meta charset=windows-1252>caf\xc3\xa9")
                                        << QByteArray("text/html; charset=UTF-8") << QString::fromUtf8("caf\u00e9");
    // The explicit length 10 keeps the embedded zero bytes, where a plain C string would end. A
    // UTF-16 little-endian byte order mark outranks the header's windows-1252, so the page reads
    // as "<b>x".
    QTest::newRow("byte order mark before header")
        << QByteArray("\xff\xfe<\0b\0>\0x\0", 10) << QByteArray("text/html; charset=windows-1252") << "x";
    // An unknown charset label falls back to UTF-8 rather than failing.
    QTest::newRow("unknown charset means UTF-8")
        << QByteArray("\xc3\xa9") << QByteArray("text/html; charset=nonesuch") << QString::fromUtf8("\u00e9");
    // Checks at scale that paragraphs keep their order and their blank-line separation, with none
    // before the first or after the last.
    QTest::newRow("16,000 paragraphs, each on its own")
        << wordPage("<p>", "</p>\n", 16000) << html << words(16000, QStringLiteral("\n\n"));
}

void InnerTextTest::text()
{
    QFETCH(QByteArray, page);
    QFETCH(QByteArray, contentType);
    QFETCH(QString, expected);
    // Compares the whole string, so an extra or missing line break fails the row.
    QCOMPARE(innerText(page, contentType), expected);
}

// The update page's text: the marker path, then a line break and more. Its
// first 49 characters are the path.
void InnerTextTest::markerPathStartsTheText()
{
    // Pins the length, so that left(49) below covers exactly the path.
    QCOMPARE(kMarkerPath.size(), 49);
    const QByteArray path = kMarkerPath.toUtf8();
    // Three layouts: a br after the path, two paragraphs, and CR LF text served as HTML, where the
    // line break collapses to one blank. Each must still start with the path.
    for (const QByteArray& page : {"<html><body>" + path + "<br>Released today</body></html>",
                                   "<p>" + path + "</p><p>Released today</p>", path + "\r\nReleased today"}) {
        const QString text = innerText(page, "text/html");
        // On failure the message prints the text that was actually returned.
        QVERIFY2(text.startsWith(kMarkerPath), qPrintable(text));
        QCOMPARE(text.left(49), kMarkerPath);
        QVERIFY(text.endsWith(QStringLiteral("Released today")));
    }
}

void InnerTextTest::hugeBody()
{
    // The phrase is 38 bytes long, so each line is 38 × 25 + 5 = 955 bytes.
    const QByteArray line = QByteArray("Lorem ipsum dolor sit amet &amp; more ").repeated(25) + "<br>\n";
    // 3 × 1024 × 1024 / 955 gives 3293 lines, a page of about 3 MiB.
    const int lines = 3 * 1024 * 1024 / line.size();
    const QString text = innerText("<body>" + line.repeated(lines) + "</body>", "text/html");
    // "&amp;" becomes "&", so the phrase shrinks to 34 characters, or 850 for 25 copies.
    // chopped(1) drops the blank that stands before the br, giving 849, and the br adds '\n', for
    // 850 in all. The LF after each br is leading white space on the next line and vanishes.
    const QString expectedLine = QStringLiteral("Lorem ipsum dolor sit amet & more ").repeated(25).chopped(1) + '\n';
    // 850 × 3293 = 2799050 characters. The last line's br keeps its trailing line feed, which the
    // right() check confirms.
    QCOMPARE(text.size(), expectedLine.size() * lines);
    QCOMPARE(text.left(expectedLine.size()), expectedLine);
    QCOMPARE(text.right(expectedLine.size()), expectedLine);
}

// Markup nested far deeper than any page: it must neither exhaust the stack
// nor make the parser quadratic. The text inside stays.
void InnerTextTest::deepNesting_data()
{
    QTest::addColumn<QByteArray>("page");
    QTest::addColumn<QString>("expected");

    // The pages below nest 100000 elements deep, or more.
    const int depth = 100000;
    // The nested divs add no text, and their shared block end gives the single line break before
    // "after".
    QTest::newRow("div") << repeated("<div>", depth) + "deep" + repeated("</div>", depth) + "after"
                         << "deep\nafter";
    // Inline elements add no breaks at any depth.
    QTest::newRow("b") << repeated("<b>", depth) + "deep" + repeated("</b>", depth) + "after"
                       << "deepafter";
    // 400000 spans are never closed; the end of the input closes them all, and only the text
    // remains.
    QTest::newRow("span, never closed") << repeated("<span>", 4 * depth) + "deep"
                                        << "deep";
    // Lists nested in list items, never closed.
    QTest::newRow("lists") << repeated("<ul><li>", depth) + "deep"
                           << "deep";
    // Tables nested inside cells, never closed.
    QTest::newRow("tables") << repeated("<table><tr><td>", depth) + "deep"
                            << "deep";
    // A p start tag breaks out of the svg content, closing every open svg and g. Those hold no
    // text, so only x remains.
    QTest::newRow("svg, left by a paragraph") << repeated("<svg><g>", depth) + "<p>x"
                                              << "x";
    // 10000 paragraphs, each reopening the formatting elements that are still open. The empty
    // paragraphs add no line breaks, so only "deep" remains.
    QTest::newRow("formatting reopened per paragraph")
        << repeated("<p><b class=x><i>", depth / 10) + "deep" << QString("deep");
    // Pages cut off inside a tag, as the 4 MiB cap or a stalled load cuts
    // them: the tag is dropped, however many attributes it has.
    QByteArray attributes;
    // 64000 attributes of the form " aN=1", roughly half a megabyte.
    for (int i = 0; i < 64000; ++i) attributes += " a" + QByteArray::number(i) + "=1";
    // The unfinished tag and all its attributes vanish, leaving only the text before it.
    QTest::newRow("cut off in a start tag") << "text<div" + attributes << QString("text");
    // A script start tag that is never finished must not hide the text before it.
    QTest::newRow("cut off in a script tag") << "text<script" + attributes << QString("text");
    // An end tag that is cut off likewise drops together with its attributes.
    QTest::newRow("cut off in an end tag") << "text</div" + attributes << QString("text");
    // An unterminated quoted value of 500000 bytes is dropped with the tag.
    QTest::newRow("cut off in an attribute value")
        << "text<div" + attributes + " v=\"" + repeated("x", 500000) << QString("text");
    QByteArray misnested;
    // Each div is closed while its font stays open, so the parser keeps reopening formatting.
    // 25000 repetitions give 25000 lines of x.
    for (int i = 0; i < depth / 4; ++i) misnested += "<div><font id=" + QByteArray::number(i) + "></div>x";
    QTest::newRow("formatting left open in blocks")
        << misnested << QStringLiteral("x\n").repeated(depth / 4).chopped(1);
}

void InnerTextTest::deepNesting()
{
    QFETCH(QByteArray, page);
    QFETCH(QString, expected);
    // Always parsed as HTML, whatever the row.
    QCOMPARE(innerText(page, "text/html"), expected);
}

// Pages that would make the parser more nodes than it may: the tags and
// comments beyond are dropped, and their text stays, in order. Compared
// word by word, as the blocks beyond no longer break lines.
void InnerTextTest::beyondNodeBudget_data()
{
    QTest::addColumn<QByteArray>("page");
    QTest::addColumn<QString>("expected");

    // Each row makes at least `budget` elements, comments or attribute-bearing spans, on top of
    // html, head and body, so the tail of every page lies beyond the budget.
    const int budget = platform::kMaxMarkupNodes;
    // Joined by single blanks, because the comparison collapses every line break.
    QTest::newRow("paragraphs") << wordPage("<p>", "</p>\n", budget) << words(budget, " ");
    QTest::newRow("comments") << wordPage("<!-- c -->", " ", budget) << words(budget, " ");
    QTest::newRow("attributes") << wordPage("<span id=x class=y>", " </span>", budget) << words(budget, " ");
    const QByteArray full = wordPage("<p>", "</p>\n", budget);
    // Even beyond the budget, script and style contents stay out, and the text the script would
    // write is not added.
    QTest::newRow("script and style stay hidden")
        << full + "<script>document.write('<p>s</p>')</script> <style>p{}</style>end" << words(budget, " ") + " end";
    // Beyond the budget, xmp contents stay raw text: "<b>" and "&amp;" are kept literally.
    QTest::newRow("xmp text stays as it is")
        << full + "<xmp>a<b>&amp; </xmp>end" << words(budget, " ") + " a<b>&amp; end";
    // Everything after plaintext is literal to the end of the input, including "</p>".
    QTest::newRow("plaintext stays as it is")
        << full + "<plaintext>a<b>&amp;</p>" << words(budget, " ") + " a<b>&amp;</p>";
}

void InnerTextTest::beyondNodeBudget()
{
    QFETCH(QByteArray, page);
    QFETCH(QString, expected);
    // simplified() collapses every run of white space to one blank and trims both ends, so only
    // the order of the words is compared.
    QCOMPARE(innerText(page, "text/html").simplified(), expected);
}

// Creates only a QCoreApplication; innerText needs no widgets.
QTEST_GUILESS_MAIN(InnerTextTest)
#include "inner_text_test.moc"

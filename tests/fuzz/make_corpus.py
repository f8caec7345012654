"""Writes the fuzz run's starting pages into a folder: a few small ones, and
the large pathological ones, made here rather than kept as files of MiBs.
The first byte of each picks the Content-Type (see inner_text_fuzz.cpp)."""

import os
import sys

HTML, CHARSET_1252 = b"\x01", b"\x02"
MIB = 1024 * 1024

SEEDS = {
    "seed-page": HTML + b"<html><head><title>t</title></head><body>C:\\Program Files\\x<br>more</body></html>",
    "seed-blocks": HTML + b"<table><tr><td>a<td>b<tr><td>c</table><pre>\n x</pre><ul><li>1<li>2</ul>",
    "seed-charset": CHARSET_1252 + b'<meta charset=windows-1252><p>caf\xe9 \x80</p><script>x="</p>"</script>',
    "seed-foreign": HTML + b"<svg><g><title><p>x</title></g></svg><math><mi><b>y</b></mi></math><select><option>z</select>",
    "seed-misnested": HTML + b"<div><b><p>1</b>2</div><form><div></form><!-- c --><textarea>\n</textarea>&amp;&#x41;",
    # Pages cut off inside a tag, as the reader's cap and partial reads cut them.
    "large-unclosed-attributes": HTML + b"x\n<div" + b"".join(b" a%d=1" % i for i in range(64000)),
    "large-unclosed-script": HTML + b"x\n<script" + b"".join(b" a%d=1" % i for i in range(64000)),
    "large-open-value": HTML + b"x<div a=1 b=\"" + b"v" * (4 * MIB - 16),
    "large-paragraphs": HTML + b"<p>" * (4 * MIB // 3),
    "large-nesting": HTML + b"<div>" * 100000 + b"deep",
    "large-spans": HTML + b"<span>" * 400000,
    # More nodes than the parser may make: what follows is dropped or kept as text.
    "large-nodes": HTML
    + b"<p>x</p>\n" * 70000
    + b"<pre><!--c-->\ny</pre><script>'<p>'</script><xmp>a<b&amp;</xmp><svg><g/><text>t</text></svg></p></br><isindex>"
    + b"<plaintext>z<p>",
}


def main(folder):
    os.makedirs(folder, exist_ok=True)
    for name, data in SEEDS.items():
        with open(os.path.join(folder, name), "wb") as seed:
            seed.write(data[: 4 * MIB])


if __name__ == "__main__":
    main(sys.argv[1])

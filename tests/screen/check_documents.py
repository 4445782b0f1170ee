#!/usr/bin/env python3
"""Reads back what the workbook and CSV printers wrote, with readers that
are not the ones that wrote them (openpyxl, csv, zipfile), and checks it
against the text printer's file of the same reports.

  check_documents.py xlsx BOOK.xlsx REPORT.txt:CHARTS ...
  check_documents.py csv FIRST.csv REPORT.txt ...
  check_documents.py parts BOOK.xlsx OTHER.xlsx

Every table row must be a line of the text report, in order, each number
cell a number equal to the number the line shows, formatted as it shows
it; inputs and totals equal the values their lines show; every chart
series refers to the table's cells (a monthly table's categories may be
a column of its own beside it, each row's month and year); each sheet
prints one page wide with its heads on every page, the report's name in
the header, the page in the footer and its charts whole after a page break
inside the print area; every value axis is titled and in dollars or
percent. In the third form the two zips must hold the same parts in the
same order, each of the same size and checksum (but the dates in
docProps/core.xml)."""
import csv
import re
import sys
import zipfile
import posixpath
import xml.etree.ElementTree as ET

failures = []


def fail(msg):
    failures.append(msg)


def text_lines(path):
    with open(path, encoding="cp437", newline="") as f:
        return [l for l in f.read().split("\r\n") if l != "\f"]


def general(token):
    """A number in the general form ("457.37", ".5", "7.999999E-02")."""
    return float(token.replace("D", "E"))


def shown(value, fmt):
    """A number cell as its format shows it in the text's own way."""
    m = re.search(r"0\.(0+)", fmt)
    places = len(m.group(1)) if m else 0
    s = f"{abs(value):.{places}f}"
    if '"$"' in fmt:
        s = "$" + s
    if "%" in fmt:
        s += "%"
    if "#,##0" in fmt and places == 0:
        s += "."
    return ("-" if value < 0 else "") + s


def monthly(heads):
    return len(heads) > 1 and heads[0] == "YEAR" and heads[1] == "MONTH"


def row_tokens(line):
    return [t.lstrip("%") for t in line.split()]


class Matcher:
    """Finds each table row's line in the text, in order."""

    def __init__(self, lines):
        self.lines = lines
        self.at = 0
        self.year = None

    def find(self, tokens, what):
        for k in range(self.at, len(self.lines)):
            line = self.lines[k]
            m = re.search(r"FOR THE CALENDAR YEAR (\d+)", line)
            if m:
                self.year = float(m.group(1))
                continue
            got = row_tokens(line)
            if len(got) == len(tokens) and all(
                    g == t or (len(t) > 12 and g == t[:12]) for g, t in zip(got, tokens)):
                self.at = k + 1
                self.got = got
                return True
        fail(f"{what}: no line {' '.join(tokens)} in the text after line {self.at}")
        return False


def labelled_value(lines, label, value, what):
    """The line that holds `label` shows `value` after it."""
    for line in lines:
        at = line.find(label)
        if at < 0:
            continue
        rest = line[at + len(label):].replace("=", " ").replace("$", " ")
        if isinstance(value, str):
            if value.replace(" ", "") in rest.replace(" ", ""):
                return
            continue
        for tok in rest.split():
            try:
                if general(tok) == value:
                    return
            except ValueError:
                pass
            break
    fail(f"{what}: no line shows {label!r} = {value!r}")


def rels(z, part):
    name = posixpath.join(posixpath.dirname(part), "_rels", posixpath.basename(part) + ".rels")
    if name not in z.namelist():
        return []
    root = ET.fromstring(z.read(name))
    return [posixpath.normpath(posixpath.join(posixpath.dirname(part), r.get("Target")))
            for r in root]


def check_form(lines, label, cell, what):
    """A labelled number in the form its line shows it in: dollars after a
    "$", a percent under "(%)", as many places as the line shows."""
    if not isinstance(cell.value, (int, float)):
        return
    fmt = cell.number_format
    for line in lines:
        at = line.find(label)
        if at < 0:
            continue
        m = re.match(r"[ =]*(\$?)[ ]*(-?[\d.]+)", line[at + len(label):])
        if not m or general(m.group(2)) != cell.value:
            continue
        places = len(m.group(2).split(".")[1]) if "." in m.group(2) else 0
        got = re.search(r"0\.(0+)", fmt)
        if fmt == "General":
            fail(f"{what}: {label!r} = {cell.value} has no number format")
        elif (m.group(1) == "$") != ('"$"' in fmt) or ("(%)" in label) != ("%" in fmt):
            fail(f"{what}: {label!r} = {m.group(1)}{m.group(2)} is formatted {fmt!r}")
        elif places != (len(got.group(1)) if got else 0):
            fail(f"{what}: {label!r} = {m.group(2)} is formatted {fmt!r}, with other places")
        return


def sheet_charts(z, index):
    """The chart parts of the sheet at `index` (1-based)."""
    charts = []
    for drawing in sheet_charts.drawings(z, index):
        charts += [c for c in rels(z, drawing) if "/charts/" in c]
    return charts


sheet_charts.drawings = lambda z, index: [d for d in rels(z, f"xl/worksheets/sheet{index}.xml") if "/drawings/" in d]


def monthly_heads(ws, head_row):
    return ws.cell(head_row, 1).value == "YEAR" and ws.cell(head_row, 2).value == "MONTH"


REF = re.compile(r"^(?:'((?:[^']|'')+)'|([^!]+))!\$([A-Z]+)\$(\d+)(?::\$([A-Z]+)\$(\d+))?$")


def col_number(letters):
    n = 0
    for ch in letters:
        n = n * 26 + ord(ch) - 64
    return n


MONTHS = ["Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"]
XDR = {"xdr": "http://schemas.openxmlformats.org/drawingml/2006/spreadsheetDrawing"}


def month_labels(ws, col, first, last, what):
    """A column of each row's month and year ("Mar 1992") beside a monthly table."""
    for r in range(first, last + 1):
        year, month = ws.cell(r, 1).value, ws.cell(r, 2).value
        want = f"{MONTHS[int(month) - 1]} {int(year)}"
        if ws.cell(r, col).value != want:
            fail(f"{what}: row {r} is labelled {ws.cell(r, col).value!r}, not {want!r}")
            return False
    return True


def chart_anchors(z, index):
    """(from row, to row, to column, offset in it), counted from 0, of each
    chart of a sheet."""
    out = []
    for drawing in [d for d in sheet_charts.drawings(z, index)]:
        root = ET.fromstring(z.read(drawing))
        for a in root.findall("xdr:twoCellAnchor", XDR):
            out.append((int(a.find("xdr:from/xdr:row", XDR).text), int(a.find("xdr:to/xdr:row", XDR).text),
                        int(a.find("xdr:to/xdr:col", XDR).text), int(a.find("xdr:to/xdr:colOff", XDR).text)))
    return out


def check_axes(root, percent, what):
    """The value axis titled and in dollars (or percent), the category axis titled."""
    ns = {"c": "http://schemas.openxmlformats.org/drawingml/2006/chart",
          "a": "http://schemas.openxmlformats.org/drawingml/2006/main"}
    for kind in ("c:valAx", "c:catAx"):
        ax = root.find(f".//{kind}", ns)
        if ax is None:
            fail(f"{what}: no {kind}")
            continue
        t = "".join(x.text or "" for x in ax.findall("c:title//a:t", ns))
        if not t:
            fail(f"{what}: {kind} has no title")
        if kind == "c:valAx":
            fmt = ax.find("c:numFmt", ns)
            code = fmt.get("formatCode") if fmt is not None else ""
            unit = "%" if percent else '"$"'
            if unit not in code or not t.endswith("(%)" if percent else "($)"):
                fail(f"{what}: value axis {t!r} in {code!r}, not in {unit}")


def check_print_setup(ws, z, index, head, last_row, ncols, name, what):
    """One page wide, the heads repeated, the name in the header and the page in
    the footer; the charts after a page break below everything else, inside
    the print area."""
    if not (ws.sheet_properties.pageSetUpPr and ws.sheet_properties.pageSetUpPr.fitToPage):
        fail(f"{what}: not fitted to the page")
    if ws.page_setup.fitToWidth not in (None, 1) or ws.page_setup.fitToHeight != 0:
        fail(f"{what}: fitted to {ws.page_setup.fitToWidth} x {ws.page_setup.fitToHeight} pages, not one page wide")
    if ws.page_setup.orientation not in ("portrait", "landscape"):
        fail(f"{what}: no orientation")
    if (ws.print_title_rows or "").replace("$", "") != f"{head}:{head}":
        fail(f"{what}: rows {ws.print_title_rows} repeat on every page, not the heads' row {head}")
    if name not in (ws.oddHeader.center.text or ""):
        fail(f"{what}: header {ws.oddHeader.center.text!r} does not name {name!r}")
    if "&P" not in (ws.oddFooter.center.text or ""):
        fail(f"{what}: footer {ws.oddFooter.center.text!r} has no page number")
    areas = ws.print_area if isinstance(ws.print_area, list) else [ws.print_area] if ws.print_area else []
    m = re.match(r"^(?:.*!)?\$?A\$?1:\$?([A-Z]+)\$?(\d+)$", areas[0] if areas else "")
    if not m:
        fail(f"{what}: print area {ws.print_area!r}")
        return
    area_col, area_row = col_number(m.group(1)), int(m.group(2))
    if area_col < ncols or area_row < last_row:
        fail(f"{what}: print area {ws.print_area} leaves out the table (to row {last_row})")
    anchors = chart_anchors(z, index)
    breaks = [b.id for b in ws.row_breaks.brk]
    if anchors:
        top = min(a[0] for a in anchors)
        if breaks != [top] or top < last_row:
            fail(f"{what}: page breaks {breaks}, charts from row {top + 1}, the rest ends at row {last_row}")
        for frm, to, col, off in anchors:
            if to + 1 > area_row or col + (1 if off else 0) > area_col:
                fail(f"{what}: a chart to row {to + 1} column {col + 1} is outside the print area {ws.print_area}")
        if any(b[0] < a[1] + 1 for a, b in zip(sorted(anchors), sorted(anchors)[1:])):
            fail(f"{what}: charts overlap {anchors}")


def check_charts(z, index, title, head_row, first, last, ncols, want, what, ws=None):
    charts = sheet_charts(z, index)
    if len(charts) != want:
        fail(f"{what}: {len(charts)} charts, not {want}")
    ns = {"c": "http://schemas.openxmlformats.org/drawingml/2006/chart"}
    for k, part in enumerate(charts):
        root = ET.fromstring(z.read(part))
        first_values = root.find(".//c:ser/c:val//c:f", ns)
        vm = REF.match(first_values.text) if first_values is not None else None
        percent = bool(vm and ws is not None and "%" in ws.cell(first, col_number(vm.group(3))).number_format)
        check_axes(root, percent, f"{what} {part}")
        series = root.findall(".//c:ser", ns)
        if not series:
            fail(f"{what}: {part} has no series")
        for ser in series:
            for kind, path in (("values", "c:val//c:f"), ("categories", "c:cat//c:f"), ("name", "c:tx//c:f")):
                f = ser.find(path, ns)
                if f is None:
                    fail(f"{what}: {part} series without {kind}")
                    continue
                m = REF.match(f.text)
                if not m:
                    fail(f"{what}: {part} {kind} {f.text}")
                    continue
                sheet = (m.group(1) or "").replace("''", "'") or m.group(2)
                c1, r1 = col_number(m.group(3)), int(m.group(4))
                c2, r2 = (col_number(m.group(5)), int(m.group(6))) if m.group(5) else (c1, r1)
                if sheet != title:
                    fail(f"{what}: {kind} on sheet {sheet!r}")
                if kind == "name":
                    ok = r1 == head_row and 1 <= c1 <= ncols
                elif kind == "values":
                    ok = (r1, r2) == (first, last) and c1 == c2 and 1 < c1 <= ncols
                elif c1 > ncols + 1 and c1 == c2 and ws is not None and monthly_heads(ws, head_row):
                    ok = (r1, r2) == (first, last) and month_labels(ws, c1, first, last, what)
                else:
                    ok = (r1, r2) == (first, last) and c1 == 1 and c2 <= ncols
                if not ok:
                    fail(f"{what}: {kind} {f.text} is not the table's (rows {first}-{last})")


def check_workbook(book, reports):
    import openpyxl
    wb = openpyxl.load_workbook(book)
    z = zipfile.ZipFile(book)
    if len(wb.worksheets) != len(reports):
        fail(f"{len(wb.worksheets)} sheets for {len(reports)} reports")
    names = [ws.title for ws in wb.worksheets]
    if len(set(n.lower() for n in names)) != len(names) or any(len(n) > 31 for n in names):
        fail(f"sheet names {names}")
    for index, (ws, spec) in enumerate(zip(wb.worksheets, reports), 1):
        path, charts = spec.rsplit(":", 1)
        what = f"{ws.title} ({path})"
        lines = text_lines(path)
        if not ws.freeze_panes:
            fail(f"{what}: no frozen header row")
            continue
        head = int(re.sub(r"[A-Z]", "", ws.freeze_panes)) - 1
        heads = []
        for c in range(1, ws.max_column + 1):
            v = ws.cell(head, c).value
            if v is None:
                break
            heads.append(v)
        n = len(heads)
        if ws.auto_filter.ref is None or not ws.auto_filter.ref.startswith(f"A{head}:"):
            fail(f"{what}: no autofilter on the table ({ws.auto_filter.ref})")
        heading = ws.cell(1, 1).value
        if not heading or not any(heading in l for l in lines[:1]):
            fail(f"{what}: heading {heading!r} is not the report's first line")
        # The inputs between the heading and the table.
        for r in range(2, head):
            label = ws.cell(r, 1).value
            if label is None:
                continue
            values = [ws.cell(r, c) for c in range(2, ws.max_column + 1)]
            values = [v for v in values if v.value is not None]
            if values:
                labelled_value(lines, label, values[0].value, what)
                check_form(lines, label, values[0], what)
        matcher = Matcher(lines)
        r = head + 1
        rows = 0
        while any(ws.cell(r, c).value is not None for c in range(1, n + 1)):
            cells = [ws.cell(r, c) for c in range(1, n + 1)]
            tokens = []
            for k, cell in enumerate(cells):
                if isinstance(cell.value, str):
                    tokens.append(cell.value)
                elif isinstance(cell.value, (int, float)):
                    if cell.number_format == "General":
                        fail(f"{what}: {cell.coordinate} has no number format")
                    tokens.append(shown(cell.value, cell.number_format))
                else:
                    fail(f"{what}: {cell.coordinate} is {cell.value!r}")
            lead = None
            if monthly(heads):
                lead, tokens = cells[0].value, tokens[1:]
            if matcher.find(tokens, f"{what} row {r}"):
                if lead is not None and lead != matcher.year:
                    fail(f"{what} row {r}: year {lead} under FOR THE CALENDAR YEAR {matcher.year}")
                # The value is the decimal the text shows, not the float
                # it was rounded from.
                numbers = [c.value for c in cells[1 if lead is not None else 0:]]
                for value, text in zip(numbers, matcher.got):
                    if isinstance(value, (int, float)) and value != float(text.replace("$", "").rstrip("%")):
                        fail(f"{what} row {r}: {value!r} is not the {text} the text shows")
            r += 1
            rows += 1
        last = r - 1
        # Totals and messages below it.
        for rr in range(r, ws.max_row + 1):
            label = ws.cell(rr, 1).value
            if label is None:
                continue
            values = [ws.cell(rr, c) for c in range(2, ws.max_column + 1)]
            values = [v for v in values if v.value is not None]
            if values:
                labelled_value(lines, label, values[0].value, what)
                check_form(lines, label, values[0], what)
            elif not any(l.strip() == label for l in lines):
                fail(f"{what}: message {label!r} is not a line of the text")
        check_charts(z, index, ws.title, head, head + 1, last, n, int(charts), what, ws)
        check_print_setup(ws, z, index, head, ws.max_row, n, re.sub(r" \(\d+\)$", "", ws.title), what)
        print(f"{ws.title}: {rows} rows, {len(sheet_charts(z, index))} charts")


def check_csv(first, reports):
    base, ext = first[:-4], first[-4:]
    for k, path in enumerate(reports):
        name = first if k == 0 else f"{base}-{k + 1}{ext}"
        what = f"{name} ({path})"
        with open(name, encoding="utf-8", newline="") as f:
            rows = list(csv.reader(f))
        if not rows:
            fail(f"{what}: empty")
            continue
        heads, rows = rows[0], rows[1:]
        matcher = Matcher(text_lines(path))
        for r, row in enumerate(rows, 2):
            lead = None
            if monthly(heads):
                lead, row = float(row[0]), row[1:]
            for k2, line in enumerate(matcher.lines[matcher.at:], matcher.at):
                m = re.search(r"FOR THE CALENDAR YEAR (\d+)", line)
                if m:
                    matcher.year = float(m.group(1))
                    continue
                got = [t.replace("$", "").rstrip("%").rstrip(".") for t in row_tokens(line)]
                if len(got) == len(row) and all(g == t or g == t[:12] for g, t in zip(got, row)):
                    matcher.at = k2 + 1
                    break
            else:
                fail(f"{what} row {r}: {row} is no line of the text")
                continue
            if lead is not None and lead != matcher.year:
                fail(f"{what} row {r}: year {lead}")
        print(f"{name}: {len(rows)} rows")


def check_parts(doc, other):
    def parts(path):
        with zipfile.ZipFile(path) as z:
            return [(i.filename, i.file_size, i.CRC) for i in z.infolist() if i.filename != "docProps/core.xml"]

    got, want = parts(doc), parts(other)
    for k in range(max(len(got), len(want))):
        g = got[k] if k < len(got) else None
        w = want[k] if k < len(want) else None
        if g != w:
            fail(f"part {k}: {g} where the whole drawing has {w}")
    print(f"{doc}: {len(got)} parts")


def main():
    mode, doc, reports = sys.argv[1], sys.argv[2], sys.argv[3:]
    if mode == "parts":
        check_parts(doc, reports[0])
    elif mode == "xlsx":
        check_workbook(doc, reports)
    else:
        check_csv(doc, reports)
    for f in failures[:40]:
        print("FAIL", f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())

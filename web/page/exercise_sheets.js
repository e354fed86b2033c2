// The task sheet and the answer key of an exercise set as PDFs, made in the page with
// jsPDF from the lines the core gives: the same layout as the desktop's sheets (A4, a
// title on every page, blocks kept on one page where they fit, long lines wrapped and
// indented, the page number at the foot). A task with a link gets the QR code beside its
// block and the link under it, drawn as exercise_pdf.cpp draws them.
const pageWidth = 595;
const pageHeight = 842;
const margin = 50;
const titleSize = 12;
const blockGap = 14;
const qrSize = 78;
const qrGap = 10;
const linkSize = 7;
const linkLabel = 'Provjerite svoj rad: QR kod desno ili veza ispod';

function wrapped(doc, block, beside) {
  const width = pageWidth - 2 * margin - beside;
  const lines = [];
  for (let rest of block) {
    let indent = '';
    while (doc.getTextWidth(indent + rest) > width) {
      let fit = rest.length;
      while (fit > 1 && doc.getTextWidth(indent + rest.slice(0, fit)) > width) fit--;
      let cut = fit;
      for (let i = fit; i > Math.floor(fit / 2); i--) {
        if (rest[i] === ' ' || rest[i] === '+' || rest[i] === '-') {
          cut = i;
          break;
        }
      }
      lines.push(indent + rest.slice(0, cut));
      rest = rest.slice(cut);
      indent = '        ';
    }
    lines.push(indent + rest);
  }
  return lines;
}

// The link whole, cut only where the frame ends: no indent enters what is typed.
function linkLines(doc, link) {
  if (!link) return [];
  const width = pageWidth - 2 * margin;
  const lines = [];
  let rest = link;
  while (doc.getTextWidth(rest) > width) {
    let fit = rest.length;
    while (fit > 1 && doc.getTextWidth(rest.slice(0, fit)) > width) fit--;
    lines.push(rest.slice(0, fit));
    rest = rest.slice(fit);
  }
  lines.push(rest);
  return lines;
}

// The dark modules as filled squares, a row's run of them as one rectangle; x, top: the
// code's upper left corner.
function drawQr(doc, link, x, top, size) {
  const code = self.qrcode(0, 'M');
  code.addData(link);
  code.make();
  const n = code.getModuleCount();
  const module = size / n;
  doc.setFillColor(0, 0, 0);
  for (let row = 0; row < n; row++) {
    let col = 0;
    while (col < n) {
      if (!code.isDark(row, col)) {
        col++;
        continue;
      }
      const start = col;
      while (col < n && code.isDark(row, col)) col++;
      doc.rect(x + module * start, top + module * row, module * (col - start), module, 'F');
    }
  }
}

// title: the heading of every page; blocks: arrays of lines; monospaced for the key;
// links: per block, a link for its QR code, or none; pagePerBlock: every block after the
// first starts a page of its own, as the class summary has it.
function sheetPdf(title, blocks, monospaced, links = [], pagePerBlock = false) {
  const doc = new self.jspdf.jsPDF({ unit: 'pt', format: 'a4', compress: true });
  doc.setProperties({ title, creator: 'Gradijent' });
  const font = monospaced ? 'courier' : 'helvetica';
  const size = monospaced ? 8 : 11;
  const leading = size * 1.25;
  const usable = pageHeight - 2 * margin - 2 * titleSize;
  let page = 0;
  let y = 0;
  const newPage = () => {
    if (page > 0) doc.addPage('a4', 'portrait');
    page++;
    doc.setFont('helvetica', 'bold');
    doc.setFontSize(titleSize);
    doc.text(title, margin, margin);
    doc.setFont(font, 'normal');
    doc.setFontSize(9);
    doc.text('Strana ' + page, pageWidth / 2 - 20, pageHeight - margin / 2);
    doc.setFontSize(size);
    y = margin + titleSize;
  };
  newPage();
  blocks.forEach((block, b) => {
    if (pagePerBlock && b > 0) newPage();
    const link = links[b] || '';
    const qr = link ? qrSize : 0;
    const lines = wrapped(doc, link ? [...block, linkLabel] : block, qr ? qr + qrGap : 0);
    doc.setFont('courier', 'normal');
    doc.setFontSize(linkSize);
    const under = linkLines(doc, link);
    doc.setFont(font, 'normal');
    doc.setFontSize(size);
    const height = Math.max(leading * lines.length, qr) + linkSize * 1.3 * under.length;
    if (height > pageHeight - margin - y && height <= usable) newPage();
    const top = y;
    if (qr) drawQr(doc, link, pageWidth - margin - qr, top, qr);
    for (const line of lines) {
      if (y + leading > pageHeight - margin) newPage();
      y += leading;
      doc.text(line, margin, y);
    }
    if (qr && y < top + qr) y = top + qr;
    if (under.length > 0) {
      doc.setFont('courier', 'normal');
      doc.setFontSize(linkSize);
      for (const line of under) {
        if (y + linkSize * 1.3 > pageHeight - margin) {
          newPage();
          doc.setFont('courier', 'normal');
          doc.setFontSize(linkSize);
        }
        y += linkSize * 1.3;
        doc.text(line, margin, y);
      }
      doc.setFont(font, 'normal');
      doc.setFontSize(size);
    }
    y += blockGap;
  });
  return new Uint8Array(doc.output('arraybuffer'));
}

export { sheetPdf };

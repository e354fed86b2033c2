// The task sheet and the answer key of an exercise set as PDFs, made in the page with
// jsPDF from the lines the core gives: the same layout as the desktop's sheets (A4, a
// title on every page, blocks kept on one page where they fit, long lines wrapped and
// indented, the page number at the foot).
const pageWidth = 595;
const pageHeight = 842;
const margin = 50;
const titleSize = 12;
const blockGap = 14;

function wrapped(doc, block) {
  const width = pageWidth - 2 * margin;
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

// title: the heading of every page; blocks: arrays of lines; monospaced for the key.
function sheetPdf(title, blocks, monospaced) {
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
  for (const block of blocks) {
    const lines = wrapped(doc, block);
    const height = leading * lines.length;
    if (height > pageHeight - margin - y && height <= usable) newPage();
    for (const line of lines) {
      if (y + leading > pageHeight - margin) newPage();
      y += leading;
      doc.text(line, margin, y);
    }
    y += blockGap;
  }
  return new Uint8Array(doc.output('arraybuffer'));
}

export { sheetPdf };

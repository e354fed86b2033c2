// The contour plot of a run: level lines of the objective, the constraint boundaries, the
// shaded region where every constraint holds, and the path with its start and end. The
// core samples the functions on a grid exactly as the solver evaluates them; d3-contour
// turns the grids into lines and regions.
'use strict';
(function () {
  const svgNs = 'http://www.w3.org/2000/svg';
  const legendRow = 16;

  function el(name, attrs, parent) {
    const node = document.createElementNS(svgNs, name);
    for (const [key, value] of Object.entries(attrs || {})) node.setAttribute(key, value);
    if (parent) parent.appendChild(node);
    return node;
  }

  function fmt(v) {
    return Number.isFinite(v) ? String(Number(v.toPrecision(6))) : '';
  }

  // A ring of d3-contour in grid units becomes pieces of polyline in pixels; the pieces
  // that run along the grid's border close the ring there and are no part of the line.
  function ringPieces(ring, n, m, toPixel) {
    // A step that keeps its x (or y) on the grid's first or last column (row).
    const onSide = (a, b, size) => a === b && (a <= 0.5 || a >= size - 0.5);
    const pieces = [];
    let piece = [];
    for (let i = 0; i < ring.length; i++) {
      const p = ring[i];
      const q = ring[i + 1];
      if (piece.length === 0) piece.push(toPixel(p));
      if (q === undefined) break;
      if (onSide(p[0], q[0], n) || onSide(p[1], q[1], m)) {
        if (piece.length > 1) pieces.push(piece);
        piece = [];
      } else {
        piece.push(toPixel(q));
      }
    }
    if (piece.length > 1) pieces.push(piece);
    return pieces;
  }

  // The region depends only on the extremes of the path, and a long run's whole path
  // would not fit the module's stack on its way in.
  function corners(rows) {
    if (rows.length === 0) return [];
    let [xMin, xMax, yMin, yMax] = [Infinity, -Infinity, Infinity, -Infinity];
    for (const r of rows) {
      xMin = Math.min(xMin, r.x);
      xMax = Math.max(xMax, r.x);
      yMin = Math.min(yMin, r.y);
      yMax = Math.max(yMax, r.y);
    }
    return [[xMin, yMin], [xMax, yMax]];
  }

  function pathData(points) {
    return points.map((p, i) => (i ? 'L' : 'M') + p[0].toFixed(2) + ' ' + p[1].toFixed(2)).join('');
  }

  function render(container, history) {
    container.textContent = '';
    const rows = history.rows.filter((r) => Number.isFinite(r.x) && Number.isFinite(r.y));
    const width = Math.max(300, Math.round(container.clientWidth || 600));
    const present = [];
    history.constraints.forEach((g, k) => { if (g !== 'N') present.push(k); });
    const entries = [['start', 'Pocetna tacka'], ['end', 'Zadnja tacka'], ['path', 'Iteracije']];
    if (present.length > 0) entries.push(['feasible', 'Dopustiva oblast'], ['boundary', 'Granica ogranicenja']);
    // The legend runs over as many rows as the width needs.
    const legendAt = [];
    let lx = 52;
    let row = 0;
    for (const [, text] of entries) {
      const w = 22 + text.length * 6.2;
      if (lx + w > width - 8 && lx > 52) {
        row++;
        lx = 52;
      }
      legendAt.push([lx, row]);
      lx += w;
    }
    const margin = { left: 52, right: 14, top: 26 + (row + 1) * legendRow, bottom: 38 };
    const height = Math.round(Math.min(Math.max(width * 0.72, 260), 560));
    const pw = width - margin.left - margin.right;
    const ph = height - margin.top - margin.bottom;
    const columns = Math.max(20, Math.min(240, Math.round(pw / 4)));
    const gridRows = Math.max(20, Math.min(240, Math.round(ph / 4)));
    const plot = gradijent.plotCall({
      objective: history.objective,
      constraints: history.constraints,
      path: corners(rows),
      width: pw, height: ph, columns, rows: gridRows,
    });
    const { xMin, xMax, yMin, yMax } = plot.region;
    const n = plot.columns + 1;
    const m = plot.rows + 1;
    const px = (x) => margin.left + (x - xMin) / (xMax - xMin) * pw;
    const py = (y) => margin.top + (yMax - y) / (yMax - yMin) * ph;
    // d3-contour puts the value of grid point (i, j) at (i + 0.5, j + 0.5).
    const gridToPixel = (p) => [
      margin.left + (p[0] - 0.5) / plot.columns * pw,
      margin.top + ph - (p[1] - 0.5) / plot.rows * ph,
    ];
    const grid = (values) => Float64Array.from(values, (v) => (v === null ? NaN : v));
    const contours = (values, thresholds) => d3.contours().size([n, m]).thresholds(thresholds)(values);
    // A contour's rings as path data of lines, without the pieces along the grid's border.
    const lineData = (shape) => {
      let d = '';
      for (const polygon of shape.coordinates) {
        for (const ring of polygon) for (const piece of ringPieces(ring, n, m, gridToPixel)) d += pathData(piece);
      }
      return d;
    };

    const svg = el('svg', {
      viewBox: `0 0 ${width} ${height}`, width, height, role: 'img',
      'aria-label': 'Grafik funkcije cilja sa ogranicenjima i putem iteracija',
      'data-region': JSON.stringify(plot.region),
      'data-area': JSON.stringify({ left: margin.left, top: margin.top, width: pw, height: ph }),
    });
    el('title', {}, svg).textContent = 'F(X,Y)=' + history.objective;
    el('rect', { x: margin.left, y: margin.top, width: pw, height: ph, fill: '#fff' }, svg);
    const clipId = 'plot-area';
    el('rect', { x: margin.left, y: margin.top, width: pw, height: ph }, el('clipPath', { id: clipId }, el('defs', {}, svg)));
    const area = el('g', { 'clip-path': `url(#${clipId})` }, svg);

    if (present.length > 0) {
      const feasible = new Float64Array(n * m);
      for (let i = 0; i < n * m; i++) {
        let worst = -Infinity;
        for (const k of present) {
          const v = plot.constraints[k][i];
          worst = v === null || Number.isNaN(worst) ? NaN : Math.max(worst, v);
        }
        feasible[i] = -worst;
      }
      const shapes = contours(feasible, [0]);
      let d = '';
      for (const polygon of shapes[0].coordinates) {
        for (const ring of polygon) d += pathData(ring.map(gridToPixel)) + 'Z';
      }
      el('path', { class: 'feasible', d, 'fill-rule': 'evenodd' }, area);
    }

    // About a dozen round levels strictly between the lowest and the highest value.
    const objective = grid(plot.objective);
    const finite = objective.filter(Number.isFinite);
    const low = finite.length ? d3.min(finite) : NaN;
    const high = finite.length ? d3.max(finite) : NaN;
    let levels = [];
    for (let count = 12; low < high && count < 40 && levels.length < 10; count += 4) {
      levels = d3.ticks(low, high, count).filter((v) => v > low && v < high);
    }
    for (const level of contours(objective, levels)) {
      const d = lineData(level);
      if (d) el('path', { class: 'contour', d, 'data-level': level.value }, area);
    }

    for (const k of present) {
      const negated = Float64Array.from(plot.constraints[k], (v) => (v === null ? NaN : -v));
      const d = lineData(contours(negated, [0])[0]);
      if (d) el('path', { class: 'boundary', d, 'data-constraint': k + 1 }, area);
    }

    const points = rows.map((r) => [px(r.x), py(r.y)]);
    if (points.length > 0) {
      el('path', { class: 'path', d: pathData(points) }, area);
      const first = points[0];
      const last = points[points.length - 1];
      el('circle', { class: 'start', cx: first[0].toFixed(2), cy: first[1].toFixed(2), r: 5 }, area);
      el('rect', { class: 'end', x: (last[0] - 5).toFixed(2), y: (last[1] - 5).toFixed(2), width: 10, height: 10,
        'data-cx': last[0].toFixed(2), 'data-cy': last[1].toFixed(2) }, area);
    }

    el('rect', { class: 'axis', x: margin.left, y: margin.top, width: pw, height: ph }, svg);
    const ticks = el('g', { class: 'tick' }, svg);
    for (const t of d3.ticks(xMin, xMax, Math.max(2, Math.floor(pw / 80)))) {
      const x = px(t);
      el('line', { x1: x, x2: x, y1: margin.top + ph, y2: margin.top + ph + 5, stroke: '#333' }, ticks);
      el('text', { x, y: margin.top + ph + 17, 'text-anchor': 'middle' }, ticks).textContent = fmt(t);
    }
    for (const t of d3.ticks(yMin, yMax, Math.max(2, Math.floor(ph / 60)))) {
      const y = py(t);
      el('line', { x1: margin.left - 5, x2: margin.left, y1: y, y2: y, stroke: '#333' }, ticks);
      el('text', { x: margin.left - 8, y: y + 4, 'text-anchor': 'end' }, ticks).textContent = fmt(t);
    }
    el('text', { class: 'axis-name', x: margin.left + pw / 2, y: height - 4, 'text-anchor': 'middle' }, svg).textContent = 'X';
    el('text', { class: 'axis-name', x: 12, y: margin.top + ph / 2 }, svg).textContent = 'Y';
    el('text', { class: 'title', x: margin.left, y: 16 }, svg).textContent = 'F(X,Y)=' + history.objective;

    const legend = el('g', { class: 'legend' }, svg);
    entries.forEach(([kind, text], i) => {
      const x = legendAt[i][0];
      const y = 34 + legendAt[i][1] * legendRow;
      if (kind === 'start') el('circle', { class: 'start', cx: x + 5, cy: y - 4, r: 4 }, legend);
      else if (kind === 'end') el('rect', { class: 'end', x: x + 1, y: y - 8, width: 8, height: 8 }, legend);
      else if (kind === 'feasible') el('rect', { class: 'feasible', x, y: y - 9, width: 10, height: 10 }, legend);
      else el('line', { class: kind, x1: x, x2: x + 12, y1: y - 4, y2: y - 4 }, legend);
      el('text', { x: x + 15, y }, legend).textContent = text;
    });
    container.appendChild(svg);
    return svg;
  }

  self.gradijentPlot = { render };
})();

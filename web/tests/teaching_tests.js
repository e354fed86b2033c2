// The browser tests of what the page teaches: every ending explained with the true
// optimum, results that belong to the log on view, the working of an iteration and the
// whole procedure, the plot explored by wheel, pinch and touch, the table and plot linked,
// a task shared by a link, and the phone layout; each at phone and at desktop width.
//   require('./teaching_tests.js')(test, env) adds them to the runner of browser_test.js.
'use strict';
const assert = require('node:assert/strict');
const { execFileSync } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { cliArgs } = require('./random_tasks.js');

module.exports = function addTeachingTests(test, env) {
  const { openPage, takeBox, setTask, setValue, value, textbook, runCli, solveSettled, desktop, phone, waitForDownload, forgetDownload, cli } = env;
  const widths = [['360 px', phone], ['1280 px', desktop]];
  const workedExample = {
    objective: 'X^2+2Y^2', constraints: ['X+Y<=10'], x0: '2', y0: '1', accuracy: '10', constant: '1', maximize: false,
  };

  async function solveTask(page, task) {
    await setTask(page, task);
    await page.click(task.maximize ? '#Button1Maks' : '#Button2Min');
    await page.click('#IzracunajButton');
  }

  const cliReport = (task) => JSON.parse(runCli(task));

  // The endings, each with the box it shows (none for a converged run).
  const endings = [
    { name: 'a fault at the exact optimum',
      task: { objective: 'X^2+Y^2', constraints: ['X<=10'], x0: '1', y0: '1', accuracy: '0', constant: '1', maximize: false },
      box: 'Invalid floating point operation', caption: 'Gradijent', optimum: true },
    { name: 'a divergence with the wrong sign of K',
      task: { objective: 'X^2+Y^2', constraints: ['X<=100'], x0: '1', y0: '1', accuracy: '0.001', constant: '1', maximize: true },
      box: 'Sa ovim parametrima zadatak DIVERGIRA jer\nprirastaj fc-ije RASTE!', caption: 'Information', optimum: false },
    { name: 'a converged run', task: textbook, box: null, optimum: true },
  ];

  // The run that ends at the bound on the terms: its explanation names the bound the run
  // was given, 20000 by default, as the box does.
  const termBound = {
    objective: '-X^2+Y', constraints: ['X+Y<=0.5'], x0: '0.5', y0: '0', accuracy: '0', constant: '0', maximize: true,
  };
  for (const [width, viewport] of widths) {
    test(`the term-bound ending is explained with its bound of 20000, at ${width}`, async () => {
      const page = await openPage(viewport);
      await solveTask(page, termBound);
      await page.waitForSelector('#InfoBox[open]', { timeout: 120000 });
      const lines = await page.evaluate(() => [...document.querySelectorAll('#InfoExplanation p')].map((p) => p.textContent));
      const box = await takeBox(page);
      assert.equal(box.text, 'Algoritam je prekinut kad je funkcija cilja narasla na vise od 20000 clanova\njer uslov za kraj nije ispunjen.');
      assert.match(lines[0], /^Funkcija cilja je prerasla granicu od 20000 clanova/);
      await solveSettled(page);
      // The count of the run at the bound is the command-line companion's for the same task.
      const expected = cliReport(termBound).iterations;
      assert.match(expected, /^[1-9][0-9]*$/);
      assert.equal(await value(page, '#iterations'), expected);
      await page.closeAll();
    });
  }

  // The procedure of the run at the bound: the dialog computes only what it shows, a
  // search goes through every iteration in the worker, and the page still solves after.
  for (const [width, viewport] of widths) {
    test(`the procedure of the term-bound run opens at once and a search reaches its last iteration, at ${width}`, async () => {
      const page = await openPage(viewport);
      const expected = cliReport(termBound);
      const last = Number(expected.iterations);
      assert.ok(last > 1000, expected.iterations);
      await solveTask(page, termBound);
      await takeBox(page, 120000);
      await solveSettled(page, 120000);
      const opened = await page.evaluate(async () => {
        const start = performance.now();
        document.getElementById('ProcedureButton').click();
        await new Promise((resolve) => {
          const wait = () => (document.getElementById('ProcedureDialog').open ? resolve() : requestAnimationFrame(wait));
          wait();
        });
        return performance.now() - start;
      });
      assert.ok(opened < 1000, `the dialog opened after ${opened.toFixed(0)} ms`);
      const text = await page.$eval('#ProcedureText', (e) => e.textContent);
      assert.ok(text.startsWith('Gradijentna metoda sa ogranicenjima: cijeli postupak\n'), text.slice(0, 80));
      assert.ok(text.includes('Iteracija 1:'));
      await page.type('#ProcedureSearch', `Iteracija ${last}:`);
      await page.waitForFunction((k) => [...document.querySelectorAll('#ProcedureText mark')]
        .some((mark) => mark.textContent.startsWith(`Iteracija ${k}:`)), { polling: 200, timeout: 300000 }, last);
      assert.equal(await page.$eval('#ProcedureMatches', (e) => e.textContent), `Pronadjeno redova: 1 ; iteracija ${last} (1 od 1)`);
      await page.click('#ProcedureClose');
      // A textbook solve right after answers as the command-line companion does.
      await solveTask(page, textbook);
      await solveSettled(page, 20000);
      assert.equal(await value(page, '#solution'), cliReport(textbook).solution);
      assert.deepEqual(page.errors, []);
      await page.closeAll();
    });
  }

  for (const [width, viewport] of widths) {
    test(`every ending is explained with the true optimum, at ${width}`, async () => {
      const page = await openPage(viewport);
      for (const row of endings) {
        const expected = cliReport(row.task);
        assert.ok(expected.explanation.length > 0, row.name);
        await solveTask(page, row.task);
        if (row.box) {
          await page.waitForSelector('#InfoBox[open]');
          const shown = await page.evaluate(() => ({
            hidden: document.getElementById('InfoDetails').hidden,
            lines: [...document.querySelectorAll('#InfoExplanation p')].map((p) => p.textContent),
          }));
          const box = await takeBox(page);
          // The box keeps its own text; the explanation comes beneath it.
          assert.equal(box.text, row.box, row.name);
          assert.equal(box.caption, row.caption, row.name);
          assert.equal(shown.hidden, false, row.name);
          assert.deepEqual(shown.lines, [...expected.explanation, expected.reference.text], row.name);
        }
        await solveSettled(page);
        const section = await page.evaluate(() => ({
          hidden: document.getElementById('Ending').hidden,
          reference: document.getElementById('ReferenceLine').textContent,
          lines: [...document.querySelectorAll('#Explanation p')].map((p) => p.textContent),
          mark: document.querySelector('#HistoryPlot path.optimum') !== null,
        }));
        assert.equal(section.hidden, false, row.name);
        assert.equal(section.reference, expected.reference.text, row.name);
        assert.deepEqual(section.lines, expected.explanation, row.name);
        assert.equal(section.mark, row.optimum, `${row.name}: the optimum's mark on the plot`);
      }
      assert.deepEqual(page.errors, []);
      await page.closeAll();
    });

    test(`a run that starts its log anew clears the results of the last one, at ${width}`, async () => {
      const page = await openPage(viewport);
      await solveTask(page, endings[1].task);
      await takeBox(page);
      await solveSettled(page);
      assert.equal(await value(page, '#solution'), 'Zadatak DIVERGIRA !');
      // The fault writes no results: none of the divergence may stay beside its log.
      await solveTask(page, endings[0].task);
      await takeBox(page);
      await solveSettled(page);
      assert.equal(await value(page, '#solution'), '');
      assert.equal(await value(page, '#iterations'), '');
      const faultLog = await value(page, '#log');
      assert.ok(faultLog.startsWith('-----'));
      // A refusal before the log leaves the log, the results and the explanation on view.
      const before = await page.$eval('#ReferenceLine', (e) => e.textContent);
      await solveTask(page, { ...textbook, x0: '' });
      await takeBox(page);
      await solveSettled(page);
      assert.equal(await value(page, '#log'), faultLog);
      assert.equal(await page.$eval('#ReferenceLine', (e) => e.textContent), before);
      assert.deepEqual(page.errors, []);
      await page.closeAll();
    });

    test(`the working of iteration 1 of the worked example and the whole procedure, at ${width}`, async () => {
      const page = await openPage(viewport);
      await solveTask(page, workedExample);
      await solveSettled(page);
      await page.waitForFunction(() => document.getElementById('WorkingTitle').textContent === 'Rad iteracije 1');
      // The same lines as gradijent-cli solve --trace 1 prints after its report.
      const plainArgs = cliArgs(workedExample).filter((arg) => arg !== '--json');
      const cliLines = execFileSync(cli, [...plainArgs, '--trace', '1', '--quiet'], { encoding: 'utf8' }).split('\n');
      const trace = cliLines.slice(cliLines.indexOf('Iteracija 1:'));
      while (trace[trace.length - 1] === '') trace.pop();
      assert.ok(trace.length > 15 && trace.includes('Iz: dF/dh=0 --->>> h=-0.33333'));
      assert.deepEqual((await page.$eval('#WorkingText', (e) => e.textContent)).split('\n'), trace);
      await page.click('#ProcedureButton');
      await page.waitForSelector('#ProcedureDialog[open]');
      const procedure = await page.$eval('#ProcedureText', (e) => e.textContent);
      for (const line of trace) assert.ok(procedure.includes(line), `procedure holds ${line}`);
      await page.type('#ProcedureSearch', 'h=-0.33333');
      // The search runs in the worker; its count comes with its marks.
      await page.waitForFunction(() => document.getElementById('ProcedureMatches').textContent.startsWith('Pronadjeno'));
      const marks = await page.$$eval('#ProcedureText mark', (ms) => ms.map((m) => m.textContent));
      assert.ok(marks.length >= 1 && marks.every((m) => m.includes('h=-0.33333')), 'search marks the lines');
      await page.click('#ProcedureClose');
      assert.deepEqual(page.errors, []);
      await page.closeAll();
    });

    test(`wheel or pinch zooms the plot, reset restores it, a row and its point are linked, at ${width}`, async () => {
      const page = await openPage(viewport);
      await solveTask(page, textbook);
      await solveSettled(page);
      await page.waitForSelector('#HistoryPlot svg');
      const region = () => page.$eval('#HistoryPlot svg', (svg) => JSON.parse(svg.dataset.region));
      const fitted = await region();
      // The plot's middle, brought into view first (a click on a button may scroll it away).
      const plotCentre = () => page.$eval('#HistoryPlot svg', (svg) => {
        svg.scrollIntoView({ block: 'center' });
        const r = svg.getBoundingClientRect();
        return { x: r.left + r.width / 2, y: r.top + r.height / 2 };
      });
      let at = await plotCentre();
      if (viewport.hasTouch) {
        // Two fingers move apart about the plot's middle.
        const session = await page.createCDPSession();
        const touch = (type, spread) => session.send('Input.dispatchTouchEvent', {
          type,
          touchPoints: type === 'touchEnd' ? [] : [{ x: at.x - spread, y: at.y, id: 1 }, { x: at.x + spread, y: at.y, id: 2 }],
        });
        await touch('touchStart', 20);
        for (const spread of [30, 45, 60, 80]) await touch('touchMove', spread);
        await touch('touchEnd', 0);
      } else {
        await page.mouse.move(at.x, at.y);
        await page.mouse.wheel({ deltaY: -400 });
      }
      await page.waitForFunction((old) => {
        const now = JSON.parse(document.querySelector('#HistoryPlot svg').dataset.region);
        return now.xMax - now.xMin < (old.xMax - old.xMin) * 0.9;
      }, { timeout: 5000 }, fitted);
      const zoomed = await region();
      // The zoom is about the middle: the middle of the plane stays inside the view.
      const mid = [(fitted.xMin + fitted.xMax) / 2, (fitted.yMin + fitted.yMax) / 2];
      assert.ok(zoomed.xMin < mid[0] && mid[0] < zoomed.xMax && zoomed.yMin < mid[1] && mid[1] < zoomed.yMax);
      await page.click('#ZoomReset');
      await page.waitForFunction((old) => document.querySelector('#HistoryPlot svg').dataset.region === JSON.stringify(old),
        { timeout: 5000 }, fitted);
      // A tap or a hover tells the coordinates and F there.
      at = await plotCentre();
      if (viewport.hasTouch) await page.touchscreen.tap(at.x, at.y);
      else await page.mouse.move(at.x + 3, at.y + 3);
      await page.waitForFunction(() => /^X=.* ; Y=.* ; F=/.test(document.getElementById('PlotReadout').textContent));
      // A row of the table marks its point and shows its working; the stepper goes on.
      await page.evaluate(() => document.querySelectorAll('#HistoryTable tbody tr')[3].click());
      await page.waitForFunction(() => document.getElementById('WorkingTitle').textContent === 'Rad iteracije 3');
      // The plot is drawn again after the title changes: its mark follows within a frame or two.
      await page.waitForFunction(() => {
        const marks = document.querySelectorAll('#HistoryPlot circle.selected');
        return marks.length === 1 && marks[0].dataset.row === '3';
      }, { timeout: 5000 });
      await page.click('#StepForward');
      await page.waitForFunction(() => document.getElementById('WorkingTitle').textContent === 'Rad iteracije 4');
      assert.equal(await page.$eval('#HistoryTable tbody tr[aria-current="true"]', (tr) => tr.sectionRowIndex), 4);
      // The landscape with the penalties of the run: its contours differ from those of F.
      const levels = () => page.$$eval('#HistoryPlot path.contour', (ps) => ps.map((p) => p.getAttribute('d')).join());
      const plain = await levels();
      await page.click('#PenaltyLandscape');
      await page.waitForFunction((old) => [...document.querySelectorAll('#HistoryPlot path.contour')]
        .map((p) => p.getAttribute('d')).join() !== old, { timeout: 5000 }, plain);
      if (!viewport.hasTouch) {
        await page.click('#ExportPng');
        const png = await waitForDownload('grafik.png');
        assert.equal(png.subarray(1, 4).toString('latin1'), 'PNG');
        assert.ok(png.length > 5000, 'the plot is in the picture');
      }
      assert.deepEqual(page.errors, []);
      await page.closeAll();
    });

    test(`a #zad= link fills the fields and Podijeli shows it with a QR code, at ${width}`, async () => {
      const page = await openPage(viewport);
      await setTask(page, { ...textbook, constraints: ['X+Y<=3', 'X>=0'] });
      await page.click('#Podijeli');
      await page.waitForSelector('#ShareDialog[open]');
      const link = await value(page, '#ShareLink');
      assert.ok(await page.$('#ShareQr svg'), 'QR code drawn');
      const code = link.slice(link.indexOf('#zad=') + 5);
      assert.match(code, /^[A-Za-z0-9_-]+$/);
      // The fragment is the stored file's text, as the desktop writes it, with the window's max.
      const text = Buffer.from(code, 'base64url').toString('latin1');
      assert.equal(text, ['brojzad', '0', 'fccilja', '-X^2-Y^2+4X+6Y', 'ogranicenja', 'X+Y<=3', 'X>=0', 'poctacx', '0',
        'poctacy', '0', 'tacnost', '0.001', 'konstanta', '-10', 'smjer', 'max'].map((l) => l + '\r\n').join(''));
      const opened = await openPage(viewport, link);
      assert.equal(await value(opened, '#objective'), '-X^2-Y^2+4X+6Y');
      assert.equal(await value(opened, '#constraints'), 'X+Y<=3\nX>=0');
      assert.equal(await value(opened, '#x0'), '0');
      assert.equal(await value(opened, '#constant'), '-10');
      assert.equal(await opened.$eval('#Button1Maks', (e) => e.checked), true);
      assert.deepEqual(opened.errors, []);
      await opened.closeAll();
      // A min task's link opens with min chosen.
      await page.click('#ShareClose');
      await page.click('#Button2Min');
      await page.click('#Podijeli');
      await page.waitForSelector('#ShareDialog[open]');
      const minLink = await value(page, '#ShareLink');
      const minText = Buffer.from(minLink.slice(minLink.indexOf('#zad=') + 5), 'base64url').toString('latin1');
      assert.ok(minText.endsWith('konstanta\r\n-10\r\nsmjer\r\nmin\r\n'), minText);
      const openedMin = await openPage(viewport, minLink);
      assert.equal(await openedMin.$eval('#Button2Min', (e) => e.checked), true);
      assert.deepEqual(openedMin.errors, []);
      await openedMin.closeAll();
      await page.closeAll();
    });

    test(`Enter solves, the keyboard goes top to bottom, a toast confirms a save, at ${width}`, async () => {
      const page = await openPage(viewport);
      await setTask(page, workedExample);
      await page.click('#Button2Min');
      await page.focus('#accuracy');
      await page.keyboard.press('Enter');
      await page.waitForFunction(() => document.getElementById('iterations').value === '1');
      await page.focus('#Button2Min');
      const order = [];
      for (let i = 0; i < 9; i++) {
        await page.keyboard.press('Tab');
        order.push(await page.evaluate(() => document.activeElement.id));
      }
      // Each slider comes after its field, as shown.
      assert.deepEqual(order, ['objective', 'constraints', 'x0', 'y0', 'accuracy', 'AccuracySlider', 'constant', 'ConstantSlider', 'IzracunajButton']);
      await page.evaluate(() => localStorage.clear());
      await page.click('#Zadatak');
      await page.click('#zadatakSnimi');
      await setValue(page, '#saveName', '5');
      await page.click('#Form2Button1');
      await page.waitForFunction(() => document.getElementById('Toast').classList.contains('shown'));
      assert.equal(await page.$eval('#Toast', (e) => e.textContent), 'Zadatak 5 je snimljen.');
      assert.deepEqual(page.errors, []);
      await page.closeAll();
    });
  }

  test('the last typed fields come back after a reload', async () => {
    const page = await openPage(phone);
    await page.type('#objective', 'x^2+y');
    await page.type('#constraints', 'x<=4');
    await page.click('#Button2Min');
    await page.reload({ waitUntil: 'load' });
    await page.waitForFunction(() => document.documentElement.dataset.ready === 'true');
    assert.equal(await value(page, '#objective'), 'x^2+y');
    assert.equal(await value(page, '#constraints'), 'x<=4');
    assert.equal(await page.$eval('#Button2Min', (e) => e.checked), true);
    await page.closeAll();
  });

  test('at 360 px the plot fills the width, the table keeps its first column, the log needs no sideways scroll', async () => {
    const page = await openPage(phone);
    await solveTask(page, textbook);
    await solveSettled(page);
    await page.waitForSelector('#HistoryPlot svg');
    const layout = await page.evaluate(() => {
      const plot = document.querySelector('#HistoryPlot svg').getBoundingClientRect();
      const wrap = document.querySelector('.table-wrap');
      wrap.scrollLeft = 200;
      const first = document.querySelector('#HistoryTable tbody td').getBoundingClientRect();
      const log = document.getElementById('LogView');
      return {
        plotWidth: plot.width, plotHeight: plot.height,
        tableScrolls: wrap.scrollWidth > wrap.clientWidth, firstLeft: first.left - wrap.getBoundingClientRect().left,
        logLines: log.children.length, logFits: log.scrollWidth <= log.clientWidth,
        ruleHeight: log.querySelector('.rule').getBoundingClientRect().height,
        pageWidth: document.documentElement.scrollWidth,
      };
    });
    assert.ok(layout.plotWidth >= 358, `plot ${layout.plotWidth} px wide`);
    assert.ok(layout.plotHeight >= 300, `plot ${layout.plotHeight} px high`);
    assert.ok(layout.tableScrolls, 'the table scrolls sideways');
    assert.ok(Math.abs(layout.firstLeft) < 2, 'the first column stays');
    assert.ok(layout.logLines > 20 && layout.logFits, 'the log fits the width');
    assert.ok(layout.ruleHeight <= 2, 'the rule line is one rule');
    assert.ok(layout.pageWidth <= 360);
    await page.closeAll();
  });

  test('CSV (;) is the CSV with semicolons, decimal commas and CR LF', async () => {
    const page = await openPage(desktop);
    const history = await page.evaluate((task) => gradijent.solve(task).then((r) => r.history), textbook);
    const expected = history.csv.replace(/,/g, ';').replace(/\./g, ',').replace(/\n/g, '\r\n');
    assert.equal(history.csvSemicolon, expected);
    await page.closeAll();
  });
  // ---- the plot's pixels, the log's rule, the printout, the penalised landscape ---------

  // The page pixel of a point of the plane, from the mapping the svg carries.
  function pixelOf(page, x, y) {
    return page.$eval('#HistoryPlot svg', (svg, point) => {
      svg.scrollIntoView({ block: 'center' });
      const region = JSON.parse(svg.dataset.region);
      const area = JSON.parse(svg.dataset.area);
      const box = svg.getBoundingClientRect();
      const scale = box.width / svg.viewBox.baseVal.width;
      const sx = area.left + (point.x - region.xMin) / (region.xMax - region.xMin) * area.width;
      const sy = area.top + (region.yMax - point.y) / (region.yMax - region.yMin) * area.height;
      return { x: box.left + sx * scale, y: box.top + sy * scale };
    }, { x, y });
  }

  const regionOf = (page) => page.$eval('#HistoryPlot svg', (svg) => svg.dataset.region);

  test('a double tap on the plot after a zoom brings back the fitted view; one tap keeps the zoom, at 360 px', async () => {
    const page = await openPage(phone);
    await solveTask(page, textbook);
    await solveSettled(page);
    await page.waitForSelector('#HistoryPlot svg');
    const fitted = await regionOf(page);
    await page.click('#ZoomIn');
    await page.waitForFunction((old) => document.querySelector('#HistoryPlot svg').dataset.region !== old, { timeout: 5000 }, fitted);
    const zoomed = await regionOf(page);
    // A point of the zoomed view near its top left, away from the path: the taps choose no row.
    const view = JSON.parse(zoomed);
    const at = await pixelOf(page, view.xMin + 0.15 * (view.xMax - view.xMin), view.yMax - 0.15 * (view.yMax - view.yMin));
    await page.touchscreen.tap(at.x, at.y);
    // Longer than a double tap's pause: the lone tap has given the readout and no reset.
    await new Promise((resolve) => setTimeout(resolve, 600));
    assert.equal(await regionOf(page), zoomed, 'one tap keeps the zoom');
    assert.match(await page.$eval('#PlotReadout', (e) => e.textContent), /^X=.* ; Y=.* ; F=/);
    await page.touchscreen.tap(at.x, at.y);
    await page.touchscreen.tap(at.x, at.y);
    await page.waitForFunction((old) => document.querySelector('#HistoryPlot svg').dataset.region === old, { timeout: 5000 }, fitted);
    assert.deepEqual(page.errors, []);
    await page.closeAll();
  });

  for (const [width, viewport] of widths) {
    test(`PNG gives the plot as drawn at twice its size, at ${width}`, async () => {
      const page = await openPage(viewport);
      await solveTask(page, textbook);
      await solveSettled(page);
      await page.waitForSelector('#HistoryPlot svg');
      const drawn = await page.$eval('#HistoryPlot svg', (svg) => {
        const start = svg.querySelector('circle.start');
        return {
          width: svg.viewBox.baseVal.width, height: svg.viewBox.baseVal.height,
          start: [Number(start.getAttribute('cx')), Number(start.getAttribute('cy'))],
        };
      });
      forgetDownload('grafik.png');
      await page.click('#ExportPng');
      const png = await waitForDownload('grafik.png');
      assert.deepEqual([...png.subarray(0, 8)], [0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a], 'PNG signature');
      // The header chunk gives the picture's size: the plot's own at scale 2.
      assert.equal(png.toString('latin1', 12, 16), 'IHDR');
      const size = [png.readUInt32BE(16), png.readUInt32BE(20)];
      assert.deepEqual(size, [drawn.width * 2, drawn.height * 2]);
      assert.ok(drawn.width >= viewport.width * 0.35 && drawn.width <= viewport.width, `plot ${drawn.width} px wide`);
      // The picture is the plot: the start point is blue where the svg draws it, the
      // corner is the white page.
      const pixels = await page.evaluate(async (base64, points) => {
        const image = new Image();
        image.src = 'data:image/png;base64,' + base64;
        await image.decode();
        const canvas = document.createElement('canvas');
        canvas.width = image.width;
        canvas.height = image.height;
        const context = canvas.getContext('2d');
        context.drawImage(image, 0, 0);
        return points.map(([x, y]) => Array.from(context.getImageData(x, y, 1, 1).data.slice(0, 3)));
      }, png.toString('base64'), [[Math.round(drawn.start[0] * 2), Math.round(drawn.start[1] * 2)], [1, 1]]);
      const near = (rgb, want) => rgb.every((c, i) => Math.abs(c - want[i]) <= 24);
      assert.ok(near(pixels[0], [0x1f, 0x6f, 0xc5]), `start point ${pixels[0]}`);
      assert.ok(near(pixels[1], [255, 255, 255]), `corner ${pixels[1]}`);
      assert.deepEqual(page.errors, []);
      await page.closeAll();
    });
  }

  test('at 1280 px the log shows its rule line on one line, and a longer line wraps', async () => {
    const page = await openPage(desktop);
    await solveTask(page, workedExample);
    await solveSettled(page);
    const rule = '-'.repeat(57);
    assert.equal((await value(page, '#log')).split('\n')[0], rule);
    // The memo's own layout, with the scroll bar a long log has: a height of nothing
    // leaves only the lines' height to scroll through.
    const heights = await page.$eval('#log', (log, texts) => {
      const kept = { value: log.value, style: log.getAttribute('style') };
      log.style.minHeight = '0';
      log.style.height = '0';
      log.style.overflowY = 'scroll';
      const out = texts.map((text) => {
        log.value = text;
        return log.scrollHeight;
      });
      log.value = kept.value;
      if (kept.style === null) log.removeAttribute('style');
      else log.setAttribute('style', kept.style);
      return { out, shown: getComputedStyle(log).display !== 'none' };
    }, ['X', rule, rule + rule]);
    assert.ok(heights.shown, 'the memo is the log at this width');
    const [one, ruleHeight, longer] = heights.out;
    assert.equal(ruleHeight, one, 'the rule line takes one line');
    assert.ok(longer > one, 'a longer line wraps');
    await page.closeAll();
  });

  // What a print gives, read back from the PDF chromium prints: the procedure alone for
  // "Stampaj / PDF", the window without its controls for a print of the page.
  const printCases = [
    { name: 'the procedure alone', procedure: true },
    { name: 'the window without its menus and buttons', procedure: false },
  ];
  for (const row of printCases) {
    test(`a print gives ${row.name}`, async () => {
      const page = await openPage(desktop);
      await solveTask(page, workedExample);
      await solveSettled(page);
      await page.waitForFunction(() => document.getElementById('WorkingTitle').textContent === 'Rad iteracije 1');
      let procedure = [];
      if (row.procedure) {
        await page.click('#ProcedureButton');
        await page.waitForSelector('#ProcedureDialog[open]');
        procedure = (await page.$eval('#ProcedureText', (e) => e.textContent)).split('\n').filter((l) => l !== '');
        // The print dialog is the browser's; the page's part is what it lays out for it.
        await page.evaluate(() => { window.print = () => {}; });
        await page.click('#ProcedurePrint');
        await page.waitForSelector('body.print-procedure');
      }
      await page.emulateMediaType('print');
      const shown = await page.evaluate(() => {
        const visible = (e) => e.getClientRects().length > 0 && getComputedStyle(e).visibility !== 'hidden';
        return {
          controls: [...document.querySelectorAll('button, .menubar, .plot-tools, .stepper, dialog')].filter(visible).map((e) => e.id || e.className),
          printArea: visible(document.getElementById('PrintArea')),
          main: visible(document.getElementById('Form1')),
        };
      });
      assert.deepEqual(shown.controls, [], 'no control prints');
      assert.equal(shown.printArea, row.procedure);
      assert.equal(shown.main, !row.procedure);
      const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'gradijent-print-'));
      try {
        const pdf = path.join(folder, 'print.pdf');
        fs.writeFileSync(pdf, await page.pdf({ format: 'A4' }));
        const printed = execFileSync('/usr/bin/pdftotext', ['-layout', pdf, '-'], { encoding: 'latin1' });
        // A line too long for the paper may break, so spaces and breaks are not compared.
        const bare = (text) => text.replace(/\s+/g, '');
        if (row.procedure) {
          assert.ok(procedure.length > 30, 'a procedure to print');
          // The printout is the procedure, all of it in its order and nothing else.
          assert.equal(bare(printed), bare(procedure.join('\n')));
        } else {
          for (const label of ['Zadatak', 'Izracunaj', 'Podijeli', 'O programu', 'Pocetni prikaz', 'Animiraj', 'Izvezi CSV...', 'Cijeli postupak...']) {
            const escaped = label.replace(/[.*+?^${}()|[\]\\]/g, '\\$&');
            assert.ok(!new RegExp(`(^|\\s)${escaped}(\\s|$)`, 'm').test(printed), `${label} is not printed`);
          }
          // The whole log prints, not the part a memo's box would show.
          const log = (await value(page, '#log')).split('\n').filter((line) => !/^-+$/.test(line));
          assert.ok(log.length > 15);
          for (const line of log) assert.ok(bare(printed).includes(bare(line)), `the log's line ${line} prints`);
        }
      } finally {
        fs.rmSync(folder, { recursive: true, force: true });
      }
      await page.emulateMediaType(null);
      if (row.procedure) {
        // After the print the page prints as itself again.
        await page.evaluate(() => window.dispatchEvent(new Event('afterprint')));
        assert.equal(await page.evaluate(() => document.body.classList.contains('print-procedure')), false);
      }
      assert.deepEqual(page.errors, []);
      await page.closeAll();
    });
  }

  // "F sa kaznama" at a chosen row is F with the penalties appended up to the move that
  // left the row, as on the desktop: here each move from a point that violates X+Y<=3
  // appends K*(X+Y-3)^2 with K=-10. The count comes from the command line's history.
  for (const [width, viewport] of widths) {
    test(`F sa kaznama shows the penalties of the chosen iteration, at ${width}`, async () => {
      const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'gradijent-penalties-'));
      let rows;
      try {
        const csvPath = path.join(folder, 'history.csv');
        runCli(textbook, ['--history', csvPath]);
        rows = fs.readFileSync(csvPath, 'latin1').trim().split('\n').slice(1).map((line) => line.split(','));
      } finally {
        fs.rmSync(folder, { recursive: true, force: true });
      }
      // Columns: k, X, Y, F, |dF|, dx, dy, h, violated, terms; a row with a step was left.
      const penaltiesUpTo = (r) => rows.slice(0, r + 1).filter((c) => c[8] !== '' && c[7] !== '').length;
      const last = rows.length - 1;
      assert.ok(last >= 5 && penaltiesUpTo(1) === 1 && penaltiesUpTo(last) > penaltiesUpTo(4));
      const expected = (r, x, y) => -x * x - y * y + 4 * x + 6 * y - 10 * penaltiesUpTo(r) * (x + y - 3) ** 2;

      const page = await openPage(viewport);
      await solveTask(page, textbook);
      await solveSettled(page);
      await page.waitForSelector('#HistoryPlot svg');
      await page.click('#PenaltyLandscape');
      const contours = {};
      for (const r of [1, 4, last]) {
        await page.evaluate((row) => document.querySelectorAll('#HistoryTable tbody tr')[row].click(), r);
        const iteration = r < last ? r + 1 : r;
        await page.waitForFunction((title) => {
          const shown = document.querySelector('#HistoryPlot svg .title');
          return shown && shown.textContent === title;
        }, { timeout: 5000 }, `F sa kaznama u iteraciji ${iteration}`);
        contours[r] = await page.$$eval('#HistoryPlot path.contour', (ps) => ps.map((p) => p.getAttribute('d')).join());
        // F with the penalties there, at a point away from the path and far enough from the
        // boundary that each penalty adds K*1.6^2 = -25.6.
        // The chosen row fills the panels around the plot, and a loaded machine may lay
        // them out after the pixel was measured: the point is measured and pointed at again
        // until the readout answers.
        for (let attempt = 1; ; attempt++) {
          const at = await pixelOf(page, 0.2, 1.2);
          await page.evaluate(() => { document.getElementById('PlotReadout').textContent = ''; });
          if (viewport.hasTouch) {
            // Apart from the last row's tap by more than a double tap's pause, which would
            // reset the view instead.
            await new Promise((resolve) => setTimeout(resolve, 500));
            await page.touchscreen.tap(at.x, at.y);
          } else {
            await page.mouse.move(at.x, at.y);
          }
          try {
            await page.waitForFunction(() => document.getElementById('PlotReadout').textContent !== '', { timeout: 5000 });
            break;
          } catch (error) {
            if (attempt === 4) throw error;
            if (!viewport.hasTouch) await page.mouse.move(0, 0);
          }
        }
        const readout = await page.$eval('#PlotReadout', (e) => e.textContent);
        const parts = readout.match(/^X=(\S+) ; Y=(\S+) ; F sa kaznama=(\S+)$/);
        assert.ok(parts, readout);
        const [x, y, shown] = parts.slice(1).map(Number);
        const want = expected(r, x, y);
        assert.ok(Math.abs(shown - want) <= 0.01 + 1e-5 * Math.abs(want), `row ${r}: ${shown} against ${want}`);
        // Moving the mouse on would leave the tapped point for the next row.
        if (!viewport.hasTouch) await page.mouse.move(0, 0);
      }
      assert.notEqual(contours[1], contours[last], 'the landscape follows the chosen row');
      // A new run starts with F as typed, as the desktop's does.
      await solveTask(page, textbook);
      await solveSettled(page);
      await page.waitForFunction(() => document.querySelector('#HistoryPlot svg .title').textContent.startsWith('F(X,Y)='));
      assert.equal(await page.$eval('#PenaltyLandscape', (e) => e.checked), false);
      assert.deepEqual(page.errors, []);
      await page.closeAll();
    });
  }
};

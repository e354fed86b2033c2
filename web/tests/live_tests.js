// The browser tests of live exploration: the start point dragged on the plot (mouse at
// desktop width, a finger on a phone) and the sliders of K and the accuracy solve again
// at once; a solve overtaken by a newer one is not shown, and the last answer on view
// equals gradijent-cli for the fields on view.
//   require('./live_tests.js')(test, env) adds them to the runner of browser_test.js.
'use strict';
const assert = require('node:assert/strict');

module.exports = function addLiveTests(test, env) {
  const { openPage, setTask, runCli, solveSettled, textbook, desktop, phone } = env;

  // The start mark and the plot's mapping, in the page's pixels.
  function plotState(page) {
    return page.evaluate(() => {
      const svg = document.querySelector('#HistoryPlot svg');
      const mark = svg.querySelector('circle.start');
      const box = svg.getBoundingClientRect();
      const scale = box.width / svg.viewBox.baseVal.width;
      const d = svg.querySelector('path.path').getAttribute('d');
      const first = d.match(/^M(-?[\d.]+) (-?[\d.]+)/);
      return {
        mark: { x: box.left + Number(mark.getAttribute('cx')) * scale, y: box.top + Number(mark.getAttribute('cy')) * scale },
        pathStart: { x: box.left + Number(first[1]) * scale, y: box.top + Number(first[2]) * scale },
        region: JSON.parse(svg.dataset.region),
        area: JSON.parse(svg.dataset.area),
        box: { left: box.left, top: box.top },
        scale,
        d,
        x0: document.getElementById('x0').value,
        y0: document.getElementById('y0').value,
      };
    });
  }

  // The page's pixel of a point of the plane, by the plot's mapping.
  function pixelOf(state, x, y) {
    const { region, area, box, scale } = state;
    return {
      x: box.left + (area.left + (x - region.xMin) / (region.xMax - region.xMin) * area.width) * scale,
      y: box.top + (area.top + (region.yMax - y) / (region.yMax - region.yMin) * area.height) * scale,
    };
  }

  // Until the newest live request's answer is on view.
  async function liveSettled(page) {
    await page.waitForFunction(() => {
      const s = gradijent.liveState();
      return !s.busy && s.shown === s.requested;
    }, { polling: 20, timeout: 15000 });
  }

  async function drag(page, from, to, touch) {
    const steps = 5;
    if (touch) {
      await page.touchscreen.touchStart(from.x, from.y);
      for (let i = 1; i <= steps; i++) {
        await page.touchscreen.touchMove(from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps);
      }
      await page.touchscreen.touchEnd();
    } else {
      await page.mouse.move(from.x, from.y);
      await page.mouse.down();
      await page.mouse.move(to.x, to.y, { steps });
      await page.mouse.up();
    }
  }

  // The window's results equal gradijent-cli's for the fields on view.
  async function resultsEqualCli(page) {
    const fields = await page.evaluate(() => ({
      x0: document.getElementById('x0').value, y0: document.getElementById('y0').value,
      accuracy: document.getElementById('accuracy').value, constant: document.getElementById('constant').value,
      log: document.getElementById('log').value, solution: document.getElementById('solution').value,
      iterations: document.getElementById('iterations').value,
      rows: document.getElementById('HistoryTable').tBodies[0].rows.length,
    }));
    const task = { ...textbook, x0: fields.x0, y0: fields.y0, accuracy: fields.accuracy, constant: fields.constant };
    const expected = JSON.parse(runCli(task));
    assert.equal(fields.log, expected.log.join('\n'), `log of ${JSON.stringify(task)}`);
    assert.equal(fields.solution, expected.solution);
    assert.equal(fields.iterations, expected.iterations);
    assert.equal(fields.rows, Number(expected.iterations) + 1, 'a table row per point');
    return task;
  }

  async function dragTwentyTimes(viewport, touch) {
    const page = await openPage(viewport);
    await setTask(page, textbook);
    await page.click('#IzracunajButton');
    await solveSettled(page);
    await page.waitForSelector('#HistoryPlot svg');
    await page.$eval('#HistoryPlot', (plot) => plot.scrollIntoView({ block: 'center' }));
    let state = await plotState(page);
    const { region } = state;
    const decimals = (span, pixels) => Math.max(0, Math.ceil(-Math.log10(span / pixels)));
    const xDecimals = decimals(region.xMax - region.xMin, state.area.width);
    for (let i = 0; i < 20; i++) {
      // Points spread over the region's lower left, inside X+Y<=3 and off its boundary.
      const x = region.xMin + (0.1 + 0.015 * i) * (region.xMax - region.xMin);
      const y = region.yMin + (0.1 + 0.02 * (i % 7)) * (region.yMax - region.yMin);
      const before = state;
      await drag(page, before.mark, pixelOf(before, x, y), touch);
      await liveSettled(page);
      state = await plotState(page);
      assert.notEqual(state.d, before.d, `drag ${i}: the path follows`);
      // The view stays: the region is the one the drag began on.
      assert.deepEqual(state.region, region, `drag ${i}: the view stays`);
      // The fields hold the dropped point to the decimals a pixel tells apart, and the
      // path starts there.
      assert.ok(Math.abs(Number(state.x0) - x) <= 2 * state.scale ** -1 * (region.xMax - region.xMin) / state.area.width + 1e-9,
        `drag ${i}: X0=${state.x0} near ${x}`);
      assert.ok((state.x0.split('.')[1] || '').length <= xDecimals, `X0=${state.x0} has at most ${xDecimals} decimals`);
      assert.ok(Math.hypot(state.pathStart.x - state.mark.x, state.pathStart.y - state.mark.y) < 0.05, 'the path starts at the mark');
    }
    const scrolled = await page.evaluate(() => window.scrollY);
    const task = await resultsEqualCli(page);
    assert.notEqual(task.x0 + ';' + task.y0, '0;0', 'the start point moved');
    // A drag is not a scroll of the page, nor a box.
    assert.equal(await page.evaluate(() => window.scrollY), scrolled);
    assert.equal(await page.evaluate(() => document.getElementById('InfoBox').open), false);
    assert.deepEqual(page.errors, []);
    await page.closeAll();
  }

  test('dragging the start point 20 times with the mouse updates the path, and the end equals gradijent-cli (1280 px)',
    () => dragTwentyTimes(desktop, false));
  test('dragging the start point 20 times with a finger updates the path, and the end equals gradijent-cli (360 px)',
    () => dragTwentyTimes(phone, true));

  // Slider moves closer together than a solve: only the last one's answer is shown.
  const sliderCases = [
    { viewport: desktop, slider: '#ConstantSlider', values: ['-3', '-20', '-55', '-7'], field: '#constant', expect: '-7' },
    { viewport: phone, slider: '#AccuracySlider', values: ['-1', '-5', '0', '-2'], field: '#accuracy', expect: '0.01' },
  ];
  for (const c of sliderCases) {
    test(`the ${c.slider.slice(1)} writes its field and solves live, the last move's answer shown (${c.viewport.width} px)`, async () => {
      const page = await openPage(c.viewport);
      await setTask(page, textbook);
      await page.click('#IzracunajButton');
      await solveSettled(page);
      await page.$eval(c.slider, (slider, values) => {
        for (const v of values) {
          slider.value = v;
          slider.dispatchEvent(new Event('input', { bubbles: true }));
        }
      }, c.values);
      await liveSettled(page);
      assert.equal(await page.$eval(c.field, (f) => f.value), c.expect);
      await resultsEqualCli(page);
      // The slider follows a number typed into its field.
      await page.$eval(c.field, (f) => { f.value = ''; });
      await page.type(c.field, c.field === '#constant' ? '-12' : '0.0001');
      assert.equal(await page.$eval(c.slider, (s) => s.value), c.field === '#constant' ? '-12' : '-4');
      assert.deepEqual(page.errors, []);
      await page.closeAll();
    });
  }
};

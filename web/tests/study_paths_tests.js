// The browser tests of "Putanje studije": the plot draws one path per constant of the
// study's list, each in a colour of its own and named in the legend, and each path ends
// where gradijent-cli study --json (and solve --history with that K) ends it.
//   require('./study_paths_tests.js')(test, env) adds them to the runner of browser_test.js.
'use strict';
const assert = require('node:assert/strict');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { execFileSync } = require('child_process');

module.exports = function addStudyPathsTests(test, env) {
  const { openPage, setTask, setValue, solveSettled, textbook, desktop, phone, cli } = env;

  function taskArgs(task) {
    const args = ['--objective=' + task.objective, '--x0=' + task.x0, '--y0=' + task.y0, '--accuracy=' + task.accuracy,
      task.maximize ? '--max' : '--min'];
    for (const line of task.constraints) args.push('--constraint=' + line);
    return args;
  }

  // The rows of gradijent-cli study --json for the list.
  function cliStudy(task, constants) {
    return JSON.parse(execFileSync(cli(), ['study', ...taskArgs(task), '--constants=' + constants, '--json'], { encoding: 'utf8' }));
  }

  // Every point of the run with K, as gradijent-cli solve --history writes it (X and Y columns).
  function cliPath(task, constant) {
    const file = path.join(fs.mkdtempSync(path.join(os.tmpdir(), 'gradijent-path-')), 'h.csv');
    try {
      execFileSync(cli(), ['solve', ...taskArgs(task), '--constant=' + constant, '--quiet', '--history', file],
        { encoding: 'utf8', stdio: ['ignore', 'pipe', 'ignore'] });
    } catch (error) {
      if (!fs.existsSync(file)) throw error;
    }
    const lines = fs.readFileSync(file, 'utf8').trim().split(/\r?\n/).slice(1);
    fs.rmSync(path.dirname(file), { recursive: true, force: true });
    return lines.map((line) => line.split(',').slice(1, 3));
  }

  // A float as the log writes it: five decimals.
  const five = (v) => Number(v).toFixed(5);

  async function overlayDrawn(page, count) {
    await page.waitForFunction((n) => document.querySelectorAll('#HistoryPlot path.study-path').length === n
      && !window.gradijent.studyPathsState().busy, { polling: 50, timeout: 30000 }, count);
    return page.evaluate(() => [...document.querySelectorAll('#HistoryPlot path.study-path')].map((p) => ({
      constant: p.dataset.constant, x: Number(p.dataset.lastX), y: Number(p.dataset.lastY), points: Number(p.dataset.points),
      stroke: getComputedStyle(p).stroke, dash: p.getAttribute('stroke-dasharray'),
    })));
  }

  const minimum = {
    objective: 'X^2+2Y^2', constraints: ['X+Y>=3'], x0: '3', y0: '3', accuracy: '0.001', constant: '10', maximize: false,
  };

  for (const [label, viewport] of [['1280 px', desktop], ['360 px', phone]]) {
    test(`"Putanje studije" at ${label}: one path per K in its own colour, each ending where gradijent-cli ends it`, async () => {
      const page = await openPage(viewport);
      for (const task of [textbook, minimum]) {
        await setTask(page, task);
        await page.click(task.maximize ? '#Button1Maks' : '#Button2Min');
        await page.click('#IzracunajButton');
        await solveSettled(page);
        await page.waitForSelector('#HistoryPlot svg');
        const checked = await page.$eval('#StudyPaths', (e) => e.checked);
        if (!checked) await page.click('#StudyPaths');
        const constants = await page.$eval('#StudyConstants', (e) => e.value);
        const expected = cliStudy(task, constants);
        const drawn = await overlayDrawn(page, expected.length);
        assert.deepEqual(drawn.map((p) => p.constant), expected.map((row) => String(row.constant)));
        // Distinct looks: a colour each (no dashes for five constants).
        assert.equal(new Set(drawn.map((p) => p.stroke)).size, drawn.length, JSON.stringify(drawn.map((p) => p.stroke)));
        assert.ok(drawn.every((p) => p.dash === null));
        drawn.forEach((p, i) => {
          // A run that ended at a point names it as its solution (a divergence names none).
          if (expected[i].ending === 'converged') {
            assert.equal(`(X,Y)=${five(p.x)} ; ${five(p.y)}`, expected[i].solution, `K=${p.constant}`);
          }
          const points = cliPath(task, p.constant);
          assert.equal(p.points, points.length, `K=${p.constant}: the points of the run`);
          assert.deepEqual([five(p.x), five(p.y)], points[points.length - 1], `K=${p.constant}: the last point`);
        });
        const legend = await page.$$eval('#HistoryPlot .legend text', (texts) => texts.map((t) => t.textContent));
        assert.ok(legend.includes('Putanje studije:'), legend.join('|'));
        for (const row of expected) assert.ok(legend.includes('K=' + row.constant), legend.join('|'));
        // Every path lies on the plot's svg, inside the page's width.
        const inside = await page.$eval('#HistoryPlot svg', (svg) => svg.getBoundingClientRect().right <= window.innerWidth + 1);
        assert.ok(inside);
      }
      // A list of two constants redraws two paths; switched off, none is drawn.
      await setValue(page, '#StudyConstants', '10,1000');
      await page.$eval('#StudyConstants', (e) => e.dispatchEvent(new Event('change')));
      const two = await overlayDrawn(page, 2);
      assert.deepEqual(two.map((p) => p.constant), ['10', '1000']);
      await page.click('#StudyPaths');
      await page.waitForFunction(() => document.querySelectorAll('#HistoryPlot path.study-path').length === 0, { polling: 50, timeout: 5000 });
      assert.equal(await page.$$eval('#HistoryPlot .legend text', (texts) => texts.some((t) => t.textContent === 'Putanje studije:')), false);
      assert.deepEqual(page.errors, []);
      await page.closeAll();
    });
  }
};

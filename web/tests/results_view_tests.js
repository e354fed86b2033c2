// The browser tests of the results on view: results of an earlier task kept after a new
// one failed before its log are greyed under a line that says so, until the next run;
// on a phone the explanation of the ending shows its first sentence folded, and a long
// polynomial breaks only before a term, its sign kept with it.
//   require('./results_view_tests.js')(test, env) adds them to the runner of browser_test.js.
'use strict';
const assert = require('node:assert/strict');
const { execFileSync } = require('child_process');

module.exports = function addResultsViewTests(test, env) {
  const { openPage, takeBox, setTask, solveSettled, textbook, desktop, phone, cliArgs, cli } = env;
  const earlierText = 'Prikazani rezultati su od ranijeg zadatka: novi zadatak nije rijesen.';
  // The objective cannot be read: the run is refused before its log starts. A linear
  // objective faults in the first step, before its log starts too.
  const unreadable = { ...textbook, objective: 'X^' };
  const linear = { ...textbook, objective: 'X+Y' };

  async function solve(page, task) {
    await setTask(page, task);
    await page.click('#IzracunajButton');
  }

  const marking = (page) => page.evaluate(() => ({
    note: document.getElementById('EarlierNote').hidden ? null : document.getElementById('EarlierNote').textContent,
    noteShown: document.getElementById('EarlierNote').getBoundingClientRect().height > 0,
    marked: ['GroupBox2', 'Grafik'].map((id) => document.getElementById(id).classList.contains('earlier')),
    // The results themselves look greyed; the line does not.
    solutionOpacity: Number(getComputedStyle(document.getElementById('solution')).opacity),
    grafikOpacity: Number(getComputedStyle(document.getElementById('Grafik')).opacity),
    noteOpacity: Number(getComputedStyle(document.getElementById('EarlierNote')).opacity),
    solution: document.getElementById('solution').value,
    noteAboveResults: document.getElementById('EarlierNote').getBoundingClientRect().bottom
      <= document.getElementById('solution').getBoundingClientRect().top,
  }));

  for (const [label, viewport] of [['1280 px', desktop], ['360 px', phone]]) {
    test(`results of an earlier task are greyed under one line after a task refused or faulting before its log, until the next run, at ${label}`, async () => {
      const page = await openPage(viewport);
      // With nothing on view there is nothing to mark.
      await solve(page, unreadable);
      await takeBox(page);
      await solveSettled(page);
      assert.equal((await marking(page)).note, null);

      await solve(page, textbook);
      await solveSettled(page);
      const solved = await marking(page);
      assert.equal(solved.note, null);
      assert.deepEqual(solved.marked, [false, false]);
      assert.equal(solved.solutionOpacity, 1);

      for (const [task, boxText] of [[unreadable, 'Funkcija cilja nije ispravno zapisana!'], [linear, 'Floating point division by zero']]) {
        await solve(page, task);
        const box = await takeBox(page);
        assert.ok(box.text.startsWith(boxText), box.text);
        await solveSettled(page);
        const earlier = await marking(page);
        assert.equal(earlier.note, earlierText, task.objective);
        assert.ok(earlier.noteShown && earlier.noteAboveResults, JSON.stringify(earlier));
        assert.deepEqual(earlier.marked, [true, true]);
        assert.ok(earlier.solutionOpacity < 1 && earlier.grafikOpacity < 1, JSON.stringify(earlier));
        assert.equal(earlier.noteOpacity, 1);
        // The results are kept as they were.
        assert.equal(earlier.solution, solved.solution);

        await solve(page, textbook);
        await solveSettled(page);
        const again = await marking(page);
        assert.equal(again.note, null);
        assert.equal(again.noteShown, false);
        assert.deepEqual(again.marked, [false, false]);
        assert.equal(again.solutionOpacity, 1);
      }
      assert.deepEqual(page.errors, []);
      await page.closeAll();
    });
  }

  function cliExplanation(task) {
    let out;
    try {
      out = execFileSync(cli, cliArgs(task), { encoding: 'utf8' });
    } catch (error) {
      out = error.stdout;
    }
    return JSON.parse(out).explanation;
  }

  // The textbook's ending, and a divergence, whose box carries the explanation too.
  const diverging = {
    objective: 'X^2+Y^2', constraints: ['X+Y<=10'], x0: '1', y0: '1', accuracy: '0.001', constant: '-1', maximize: true,
  };

  test('on a phone the explanation shows its first sentence folded, the rest on unfolding; at 1280 px all of it', async () => {
    for (const viewport of [phone, desktop]) {
      const page = await openPage(viewport);
      // A sentence ends at ".", "!" or "?" before a space and a capital, not inside a number.
      const cases = [
        ['Uslov je ispunjen: promjena 0.00089 <= tacnost 0.001.', 'Uslov je ispunjen: promjena 0.00089 <= tacnost 0.001.'],
        ['Tacka je van oblasti. Kazna je mala.', 'Tacka je van oblasti.'],
        ['Greska! "Floating point" u koraku 1.', 'Greska!'],
        ['Vidi npr. 3 reda. Dalje.', 'Vidi npr. 3 reda.'],
        ['', ''],
      ];
      const firsts = await page.evaluate(async (texts) => {
        const { firstSentence } = await import(new URL('ending.js', location.href));
        return texts.map(firstSentence);
      }, cases.map(([text]) => text));
      assert.deepEqual(firsts, cases.map(([, first]) => first));
      for (const task of [textbook, diverging]) {
        const lines = cliExplanation(task);
        assert.ok(lines.length > 0);
        await page.click(task.maximize ? '#Button1Maks' : '#Button2Min');
        await solve(page, task);
        if (task === diverging) {
          await page.waitForSelector('#InfoBox[open]');
          const box = await page.evaluate(() => ({
            open: document.getElementById('InfoDetails').open,
            summary: document.querySelector('#InfoDetails summary').innerText.trim(),
          }));
          assert.equal(box.open, viewport !== phone);
          assert.equal(box.summary, viewport === phone ? lines[0] : 'Detalji');
          await takeBox(page);
        }
        await solveSettled(page);
        const folded = await page.evaluate(() => ({
          open: document.getElementById('EndingDetails').open,
          summary: document.querySelector('#EndingDetails summary').innerText.trim(),
          body: document.getElementById('Explanation').innerText.trim(),
        }));
        const whole = lines.join(' ');
        if (viewport === phone) {
          assert.equal(folded.open, false);
          // The summary is the first line's opening, a whole sentence.
          assert.ok(folded.summary.length > 0 && lines[0].startsWith(folded.summary), folded.summary);
          assert.ok(/[.!?]$/.test(folded.summary), folded.summary);
          assert.ok(lines[0] === folded.summary || /^\s+[A-Z"(]/.test(lines[0].slice(folded.summary.length)), folded.summary);
          await page.click('#EndingDetails summary');
          const body = await page.$eval('#Explanation', (e) => e.innerText.replace(/\s+/g, ' ').trim());
          const summary = await page.$eval('#EndingDetails summary', (e) => e.innerText.trim());
          assert.equal(summary, folded.summary);
          // Unfolded: the summary, then the rest, each word once.
          assert.equal((summary + ' ' + body).replace(/\s+/g, ' ').trim(), whole.replace(/\s+/g, ' ').trim());
        } else {
          assert.equal(folded.open, true);
          assert.equal(folded.summary, 'Detalji');
          assert.equal(folded.body.replace(/\s+/g, ' '), whole.replace(/\s+/g, ' '));
        }
      }
      assert.deepEqual(page.errors, []);
      await page.closeAll();
    }
  });

  // The text lines as the browser laid them out in an element: for each, its characters
  // and whether it starts after a line feed of the text or at a line element's start.
  async function renderedLines(page, selector) {
    return page.$eval(selector, (root) => {
      const lines = [];
      const range = document.createRange();
      const walker = document.createTreeWalker(root, NodeFilter.SHOW_TEXT);
      let hard = true;
      let block = null;
      let node;
      while ((node = walker.nextNode())) {
        // A line of its own element (the log's lines) starts a line too.
        const own = node.parentElement.closest('div, p, pre');
        if (own !== block) hard = true;
        block = own;
        for (let i = 0; i < node.data.length; i++) {
          const c = node.data[i];
          if (c === '\n') {
            hard = true;
            continue;
          }
          range.setStart(node, i);
          range.setEnd(node, i + 1);
          const rect = range.getClientRects()[0];
          if (!rect) continue;
          const line = lines[lines.length - 1];
          if (hard || !line || Math.abs(rect.top - line.top) > 2) {
            lines.push({ top: rect.top, text: c, hard });
          } else {
            line.text += c;
          }
          hard = false;
        }
      }
      return lines.map(({ text, hard: afterFeed }) => ({ text, hard: afterFeed }));
    });
  }

  test('at 360 px a long polynomial in the working and the log breaks only before a term, its sign kept with it', async () => {
    const page = await openPage(phone);
    await solve(page, textbook);
    await solveSettled(page);
    // The second iteration's working has the line polynomial F(h) of 25 terms.
    await page.click('#HistoryTable tbody tr:nth-child(2)');
    await page.waitForFunction(() => document.getElementById('WorkingText').textContent.includes('F(h)='), { timeout: 10000 });
    let breaksInside = 0;
    for (const selector of ['#WorkingText', '#LogView']) {
      const lines = await renderedLines(page, selector);
      assert.ok(lines.length > 5, selector);
      lines.forEach((line, i) => {
        const text = line.text.trimEnd();
        if (/^-+$/.test(text)) return; // a rule of hyphens
        assert.ok(!/[+-]$/.test(text), `${selector}: a line ends with a sign: ${JSON.stringify(text)}`);
        assert.ok(!/^[+-](\s|$)/.test(text), `${selector}: a bare sign starts a line: ${JSON.stringify(text)}`);
        // A break inside a word falls before a term's sign.
        if (!line.hard && i > 0 && !/\s$/.test(lines[i - 1].text) && !/^\s/.test(line.text)) {
          breaksInside++;
          assert.ok(/^[+-]/.test(line.text), `${selector}: a break inside a polynomial's term: ${JSON.stringify(lines[i - 1].text)} / ${JSON.stringify(line.text)}`);
        }
      });
    }
    // The 25 terms do not fit 360 px on one line.
    assert.ok(breaksInside > 0, 'the long polynomial wrapped');
    assert.deepEqual(page.errors, []);
    await page.closeAll();
  });
};

// The browser tests of the practice session's entry: gradijent.practice answers as
// gradijent-cli practice does, and a saved session resumes in a fresh page.
//   require('./practice_tests.js')(test, env) adds them to the runner of browser_test.js.
'use strict';
const assert = require('node:assert/strict');
const { execFileSync } = require('child_process');

module.exports = function addPracticeTests(test, env) {
  const { openPage, cli } = env;

  // The README's worked example.
  const workedExample = {
    objective: 'X^2+2Y^2', constraints: ['X+Y<=10'], x0: '2', y0: '1',
    accuracy: '10', constant: '1', maximize: false,
  };
  const cliTask = ['--objective', 'X^2+2Y^2', '--constraint', 'X+Y<=10', '--x0', '2', '--y0', '1',
    '--accuracy', '10', '--constant', '1', '--min'];
  // Right, a hint, wrong, the rule, a wrong number kept, consistent, shown, not a number.
  const answers = ['6', '?', '4', '4', '2', '??', '', '2', '!', '2', 'x', '24', '48', '!'];

  // The session's answers in the transcript gradijent-cli practice prints from a script.
  function transcript(start, replies, lines) {
    const out = [];
    let state = start;
    let fresh = true;
    for (let i = 0; i < lines.length && state.question; i++) {
      if (fresh) out.push(...state.question.before);
      out.push(state.question.prompt + lines[i]);
      out.push(...replies[i].reply.lines);
      fresh = replies[i].reply.closed;
      state = replies[i];
    }
    if (state.question) {
      if (fresh) out.push(...state.question.before);
      out.push(state.question.prompt);
    }
    out.push(...state.closing, ...state.summary);
    return out;
  }

  test('practice: gradijent.practice answers as gradijent-cli practice, and resumes', async () => {
    const page = await openPage();
    const { start, replies } = await page.evaluate(async (task, lines) => {
      const first = await gradijent.practice({ ...task, tolerance: '' });
      const all = [];
      for (const line of lines) all.push(await gradijent.practice({ line }));
      return { start: first, replies: all };
    }, workedExample, answers);
    assert.equal(start.refusal, null);
    assert.equal(start.question.prompt, 'F(X0,Y0)=');
    const printed = execFileSync(cli, ['practice', ...cliTask], { input: answers.join('\n') + '\n', encoding: 'utf8' });
    // The command's two lines of instructions come first.
    assert.deepEqual(transcript(start, replies, answers), printed.split('\n').slice(2, -1));
    assert.deepEqual(replies.map((r) => r.reply.verdict),
      ['right', null, 'right', 'right', 'wrong', null, null, 'consistent', null, 'consistent', null,
        'consistent', 'consistent', null]);

    // A fresh page resumes from the text of the last answer, at the same question.
    const last = replies[replies.length - 1];
    const other = await openPage();
    const resumed = await other.evaluate((saved) => gradijent.practice({ saved }), last.saved);
    assert.deepEqual(resumed.question, last.question);
    assert.deepEqual(resumed.summary, last.summary);
    const refused = await other.evaluate((task) => gradijent.practice({ ...task, x0: '20' }), workedExample);
    assert.equal(refused.refusal, 'Pocetna tacka ne ispunjava ogranicenja!');
    assert.deepEqual(page.errors, []);
    assert.deepEqual(other.errors, []);
    await page.closeAll();
    await other.closeAll();
  });
};

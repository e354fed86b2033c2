// Random tasks typed as people type them, for comparing the page with gradijent-cli.
'use strict';

function pick(random, list) {
  return list[Math.floor(random() * list.length)];
}

function coefficient(random) {
  return pick(random, ['', '', '2', '3', '0.5', '1.5', '4', '10', '0.1']);
}

function term(random) {
  return coefficient(random) + pick(random, ['X^2', 'Y^2', 'X', 'Y', 'XY', 'X^2', 'Y^2', '']);
}

function polynomial(random, terms) {
  let text = '';
  for (let i = 0; i < terms; i++) {
    let t = term(random);
    if (t === '') t = String(1 + Math.floor(random() * 9));
    const sign = random() < 0.5 ? '-' : i === 0 ? '' : '+';
    text += sign + t;
  }
  return random() < 0.2 ? text.toLowerCase() : text;
}

// A linear constraint that the start points near the origin mostly meet.
function constraint(random) {
  const a = pick(random, ['', '2', '0.5', '-', '3']);
  const b = pick(random, ['+', '+2', '-', '+0.5', '']);
  const left = b === '' ? a + 'X' : a + 'X' + b + 'Y';
  const relation = pick(random, ['<=', '<=', '<', '=<']);
  const right = pick(random, ['3', '10', '4', '1.5', '6', '2']);
  return random() < 0.15 ? right + '>=' + left : left + relation + right;
}

// Mostly a bowl the method can climb or descend, sometimes any polynomial.
function objective(random, maximize) {
  if (random() < 0.25) return polynomial(random, 1 + Math.floor(random() * 4));
  const sign = maximize ? '-' : '';
  const other = maximize ? '+' : '-';
  let text = sign + coefficient(random) + 'X^2' + (maximize ? '-' : '+') + coefficient(random) + 'Y^2';
  if (random() < 0.5) text += pick(random, ['+', '-']) + pick(random, ['1', '4', '6', '2']) + 'X';
  if (random() < 0.5) text += pick(random, ['+', '-']) + pick(random, ['1', '3', '6', '2']) + 'Y';
  if (random() < 0.2) text += other + '0.5XY';
  return random() < 0.2 ? text.toLowerCase() : text;
}

function randomTask(random) {
  const maximize = random() < 0.5;
  const constraints = [];
  const count = pick(random, [0, 1, 1, 1, 2, 2, 3, 4, 5]);
  for (let i = 0; i < count; i++) constraints.push(constraint(random));
  if (count > 0 && random() < 0.1) constraints.splice(1, 0, '');
  if (count === 0 && random() < 0.5) constraints.push('X+Y<=100');
  return {
    objective: objective(random, maximize),
    constraints,
    x0: random() < 0.05 ? '1.2.3' : pick(random, ['0', '0', '1', '-1', '0.5', '-2.5', '2', '.5']),
    y0: pick(random, ['0', '0', '1', '-1', '0.5', '-3', '2', '+1']),
    accuracy: random() < 0.05 ? '.' : pick(random, ['0.001', '0.01', '0.1', '1', '0.0001', '0.00001']),
    constant: pick(random, maximize ? ['-1', '-10', '-100', '10'] : ['1', '10', '100', '-10']),
    maximize,
    maxIterations: 500,
  };
}

// The same task as options of gradijent-cli solve --json; "=" keeps a leading "-" a value.
function cliArgs(task) {
  const args = ['solve', '--json', task.maximize ? '--max' : '--min',
    '--objective=' + task.objective, '--x0=' + task.x0, '--y0=' + task.y0,
    '--accuracy=' + task.accuracy, '--constant=' + task.constant];
  if (task.maxIterations !== undefined) args.push('--max-iterations', String(task.maxIterations));
  // An empty line goes as a word of its own; "--constraint=" alone asks for a value.
  for (const line of task.constraints) {
    if (line === '') args.push('--constraint', '');
    else args.push('--constraint=' + line);
  }
  return args;
}

module.exports = { randomTask, cliArgs };

// Generates one exercise set at a time in a module of its own, away from the page's
// thread; the page ends this worker to stop a generation, and nothing is kept of it.
import createGradijent from './gradijent.js';

const progressEvery = 100; // ms between two reports
let lastReport = 0;

const ready = createGradijent({
  exerciseProgress(kept, examined) {
    const now = performance.now();
    if (now - lastReport >= progressEvery) {
      lastReport = now;
      postMessage({ kind: 'progress', kept, examined });
    }
  },
});

// Every request is answered, a failure with its text, so the dialog never waits for ever.
onmessage = async (event) => {
  let answer;
  try {
    const module = await ready;
    lastReport = performance.now();
    const text = module.ccall('gradijent_exercises', 'string', ['string'], [JSON.stringify(event.data.request)]);
    answer = JSON.parse(text);
    if (typeof answer.failure === 'string') answer = { error: answer.failure };
  } catch (error) {
    answer = { error: String(error && error.message || error) };
  }
  postMessage({ kind: 'done', id: event.data.id, answer });
};

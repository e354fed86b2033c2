// The vendored libraries (QR code, PDF, zip) are classic scripts that publish a global
// of their own; they load when their feature is first opened, so the first visit parses
// only the window's own modules. The service worker keeps them for offline use all the same.
const loading = new Map(); // script -> the promise of its load

function loadScript(src) {
  if (!loading.has(src)) {
    loading.set(src, new Promise((resolve, reject) => {
      const script = document.createElement('script');
      script.src = src;
      script.async = false; // scripts asked for together run in the order asked
      script.onload = resolve;
      script.onerror = () => {
        loading.delete(src); // a later try may find the network back
        reject(new Error('Nije ucitano: ' + src));
      };
      document.head.appendChild(script);
    }));
  }
  return loading.get(src);
}

// Scripts asked for together load in parallel.
export const loadScripts = (sources) => Promise.all(sources.map(loadScript));

// The page for the browser tests, served by the project's own server
// (scripts/serve-page.py, the one the README names) on a free port of
// 127.0.0.1: the same files, types and compression a user's browser gets.
// With `log`, the server's answers are kept in `answers`: status, path and
// the bytes of the body, as it sent them.
import { spawn } from 'node:child_process';
import { once } from 'node:events';
import { createInterface } from 'node:readline';
import { fileURLToPath } from 'node:url';

const SERVER = fileURLToPath(new URL('../../../scripts/serve-page.py', import.meta.url));

export async function startPageServer(folder, { log = false } = {}) {
  const child = spawn('python3', [SERVER, '--port', '0', ...(log ? ['--log'] : []), folder],
                      { stdio: ['ignore', 'pipe', 'inherit'] });
  const lines = createInterface({ input: child.stdout });
  const [first] = await Promise.race([
    once(lines, 'line'),
    once(child, 'exit').then(([code]) => { throw new Error(`serve-page.py ended with ${code}`); }),
  ]);
  const answers = [];
  lines.on('line', (line) => {
    const [status, path, body] = line.split(' ');
    answers.push({ status: Number(status), path, body: Number(body) });
  });
  return {
    url: first.trim(),
    answers,
    close: async () => {
      child.kill();
      await once(child, 'exit');
    },
  };
}

// The page for the browser tests, served by the project's own server
// (scripts/serve-page.py, the one the README names) on a free port of
// 127.0.0.1: the same files, types and compression a user's browser gets.
import { spawn } from 'node:child_process';
import { once } from 'node:events';
import { createInterface } from 'node:readline';
import { fileURLToPath } from 'node:url';

const SERVER = fileURLToPath(new URL('../../../scripts/serve-page.py', import.meta.url));

export async function startPageServer(folder) {
  const child = spawn('python3', [SERVER, '--port', '0', folder],
                      { stdio: ['ignore', 'pipe', 'inherit'] });
  const lines = createInterface({ input: child.stdout });
  const [first] = await Promise.race([
    once(lines, 'line'),
    once(child, 'exit').then(([code]) => { throw new Error(`serve-page.py ended with ${code}`); }),
  ]);
  return {
    url: first.trim(),
    close: async () => {
      child.kill();
      await once(child, 'exit');
    },
  };
}

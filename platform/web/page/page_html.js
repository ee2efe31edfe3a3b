// Writes the page as it ships: its inline scripts minified by terser, its
// style and markup without their comments, lines without their indent.
//   node page_html.js IN OUT   (terser found through NODE_PATH)
'use strict';
const fs = require('fs');
const { minify } = require('terser');

async function main([input, output]) {
  const page = fs.readFileSync(input, 'utf8');
  const parts = page.split(/(<script>[\s\S]*?<\/script>|<style>[\s\S]*?<\/style>)/);
  const shipped = [];
  for (const part of parts) {
    if (part.startsWith('<script>')) {
      const code = part.slice('<script>'.length, -'</script>'.length);
      const { code: small } = await minify(code, { compress: true, mangle: true, ecma: 5 });
      shipped.push(`<script>${small}</script>`);
    } else if (part.startsWith('<style>')) {
      shipped.push(part.replace(/\/\*[\s\S]*?\*\//g, '').replace(/\n\s+/g, '\n').replace(/\n+/g, '\n'));
    } else {
      shipped.push(part.replace(/<!--[\s\S]*?-->\n?/g, '').replace(/\n[ \t]+/g, '\n'));
    }
  }
  fs.writeFileSync(output, shipped.join(''));
}

main(process.argv.slice(2)).catch((error) => {
  console.error(`page_html.js: ${error.message}`);
  process.exit(1);
});

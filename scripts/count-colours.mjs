// Counts the literal colours in the theme's stylesheets: hex colours, rgb()/rgba()/hsl()/hsla()/hwb() written with
// numbers, and named colours, in declaration values (selectors, comments and strings are not read). Colours in
// tokens.css are the theme's named tokens; every other stylesheet should draw with them.
//
//   node scripts/count-colours.mjs                  per-file counts and the totals inside and outside tokens.css
//   node scripts/count-colours.mjs --list           also every literal outside tokens.css, with its line
//   node scripts/count-colours.mjs --json           the counts as JSON
//   node scripts/count-colours.mjs --max-outside=N  exits 1 when more than N literals stand outside tokens.css
import { readdirSync, readFileSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const themeDir = fileURLToPath(new URL('../interface/theme/', import.meta.url));
const TOKEN_FILE = 'tokens.css';

// CSS named colours (transparent and currentColor are not colours of their own).
const NAMED = `aliceblue antiquewhite aqua aquamarine azure beige bisque black blanchedalmond blue blueviolet brown
burlywood cadetblue chartreuse chocolate coral cornflowerblue cornsilk crimson cyan darkblue darkcyan darkgoldenrod
darkgray darkgreen darkgrey darkkhaki darkmagenta darkolivegreen darkorange darkorchid darkred darksalmon
darkseagreen darkslateblue darkslategray darkslategrey darkturquoise darkviolet deeppink deepskyblue dimgray dimgrey
dodgerblue firebrick floralwhite forestgreen fuchsia gainsboro ghostwhite gold goldenrod gray green greenyellow grey
honeydew hotpink indianred indigo ivory khaki lavender lavenderblush lawngreen lemonchiffon lightblue lightcoral
lightcyan lightgoldenrodyellow lightgray lightgreen lightgrey lightpink lightsalmon lightseagreen lightskyblue
lightslategray lightslategrey lightsteelblue lightyellow lime limegreen linen magenta maroon mediumaquamarine
mediumblue mediumorchid mediumpurple mediumseagreen mediumslateblue mediumspringgreen mediumturquoise
mediumvioletred midnightblue mintcream mistyrose moccasin navajowhite navy oldlace olive olivedrab orange orangered
orchid palegoldenrod palegreen paleturquoise palevioletred papayawhip peachpuff peru pink plum powderblue purple
rebeccapurple red rosybrown royalblue saddlebrown salmon sandybrown seagreen seashell sienna silver skyblue slateblue
slategray slategrey snow springgreen steelblue tan teal thistle tomato turquoise violet wheat white whitesmoke yellow
yellowgreen`.split(/\s+/);

const COLOUR = new RegExp(
  [
    '#(?:[0-9a-f]{8}|[0-9a-f]{6}|[0-9a-f]{3,4})(?![0-9a-z_-])',
    '\\b(?:rgba?|hsla?|hwb)\\((?!\\s*from\\b)[^)]*\\)',
    `(?<![\\w-])(?:${NAMED.join('|')})(?![\\w-])`,
  ].join('|'),
  'gi',
);

/** The literal colours in the declaration values of one stylesheet, each with its line number. */
export function literalColours(css) {
  const blanked = css
    .replace(/\/\*[\s\S]*?\*\//g, (comment) => comment.replace(/[^\n]/g, ' '))
    .replace(/"[^"\n]*"|'[^'\n]*'/g, (string) => ' '.repeat(string.length));
  const found = [];
  for (const declaration of blanked.matchAll(/(?:^|[;{])\s*(--?[\w-]+|[a-z-]+)\s*:([^;{}]*)(?=[;}])/gi)) {
    const valueStart = declaration.index + declaration[0].length - declaration[2].length;
    for (const colour of declaration[2].matchAll(COLOUR)) {
      const at = valueStart + colour.index;
      found.push({ colour: colour[0], line: blanked.slice(0, at).split('\n').length });
    }
  }
  return found;
}

/** Every stylesheet of the theme with its literal colours. */
export function themeColours(dir = themeDir) {
  return readdirSync(dir)
    .filter((name) => name.endsWith('.css'))
    .sort()
    .map((name) => ({ file: name, colours: literalColours(readFileSync(path.join(dir, name), 'utf8')) }));
}

function main(args) {
  const files = themeColours();
  const inside = files.filter(({ file }) => file === TOKEN_FILE).reduce((sum, { colours }) => sum + colours.length, 0);
  const outsideFiles = files.filter(({ file }) => file !== TOKEN_FILE);
  const outside = outsideFiles.reduce((sum, { colours }) => sum + colours.length, 0);
  if (args.includes('--json')) {
    const perFile = Object.fromEntries(files.map(({ file, colours }) => [file, colours.length]));
    console.log(JSON.stringify({ inside, outside, perFile }));
  } else {
    for (const { file, colours } of files) console.log(`${String(colours.length).padStart(5)}  ${file}`);
    if (args.includes('--list')) {
      for (const { file, colours } of outsideFiles) {
        for (const { colour, line } of colours) console.log(`${file}:${line}  ${colour}`);
      }
    }
    console.log(`literal colours: ${inside} in ${TOKEN_FILE}, ${outside} outside it`);
  }
  const limit = args.find((arg) => arg.startsWith('--max-outside='));
  if (limit && outside > Number(limit.split('=')[1])) {
    console.error(`${outside} literal colours outside ${TOKEN_FILE}; at most ${limit.split('=')[1]} allowed`);
    process.exitCode = 1;
  }
}

if (process.argv[1] && path.resolve(process.argv[1]) === fileURLToPath(import.meta.url)) main(process.argv.slice(2));

// Drawings named or carried by a link: ?open=NAME.KVN, a drawing beside the
// page; #name=NAME.KVN&kvn=DATA, a drawing shared by "Copy link", its bytes
// compressed in the zlib format and written in base64url without padding.
// The fragment never leaves the browser: nothing is sent to any server.
(function () {
  var links = {};
  Module.korvaneLinks = links;

  // A DOS 8.3 drawing name, as DOS takes names: in any case.
  var kDrawingName = /^[A-Z0-9!#$%&'()\-@^_`{}~]{1,8}\.KVN$/;
  links.drawingName = function (text) {
    var name = String(text).toUpperCase();
    return kDrawingName.test(name) ? name : null;
  };

  // A name from outside, fit to be quoted in a sentence: no control or
  // bidirectional characters, and at most 12 characters of it.
  var kLongestQuote = 12;
  var kUnfit = /[\u0000-\u001f\u007f-\u009f\u061c\u200e\u200f\u202a-\u202e\u2066-\u2069]/g;
  links.quote = function (text) {
    var chars = Array.from(String(text).replace(kUnfit, ''));
    return '\u201c' + chars.slice(0, kLongestQuote).join('') + (chars.length > kLongestQuote ? '\u2026' : '') + '\u201d';
  };
  links.notADrawingName = function (text) {
    return links.quote(text) + ' is not a drawing name: up to 8 letters or digits, then .KVN.';
  };

  function base64url(bytes) {
    var text = '';
    for (var i = 0; i < bytes.length; i += 0x8000) text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    return btoa(text).replace(/\+/g, '-').replace(/\//g, '_').replace(/=+$/, '');
  }
  function fromBase64url(text) {
    if (!/^[A-Za-z0-9_-]*$/.test(text)) throw new Error('not base64url');
    var plain = atob(text.replace(/-/g, '+').replace(/_/g, '/') + '==='.slice((text.length + 3) % 4));
    return Uint8Array.from(plain, function (c) { return c.charCodeAt(0); });
  }
  function through(bytes, stream) {
    return new Response(new Blob([bytes]).stream().pipeThrough(stream)).arrayBuffer().then(function (buffer) {
      return new Uint8Array(buffer);
    });
  }
  // A link's drawing unpacked, or null once it grows past `longest` bytes: a
  // few kilobytes of a link can unpack to gigabytes, which are never made.
  function unpacked(bytes, longest) {
    var reader = new Blob([bytes]).stream().pipeThrough(new DecompressionStream('deflate')).getReader();
    var parts = [], length = 0;
    function next() {
      return reader.read().then(function (got) {
        if (got.done) {
          var whole = new Uint8Array(length), at = 0;
          parts.forEach(function (part) { whole.set(part, at); at += part.length; });
          return whole;
        }
        length += got.value.length;
        if (length > longest) {
          reader.cancel();
          return null;
        }
        parts.push(got.value);
        return next();
      });
    }
    return next();
  }

  // The link that carries the drawing `name` with its bytes.
  links.shareLink = function (name, bytes) {
    return through(bytes, new CompressionStream('deflate')).then(function (packed) {
      return location.origin + location.pathname + '#name=' + encodeURIComponent(name) + '&kvn=' + base64url(packed);
    });
  };

  // The drawing a link's fragment carries, at most `longest` bytes: nothing
  // for a page opened without one, {name, bytes}, or {refused: the page's message}.
  links.sharedDrawing = function (longest) {
    var fields = new URLSearchParams(location.hash.slice(1));
    if (!fields.has('kvn') && !fields.has('name')) return Promise.resolve(null);
    var given = fields.get('name') || '';
    var name = links.drawingName(given);
    if (!name) return Promise.resolve({ refused: links.notADrawingName(given) });
    var broken = { refused: 'This link holds no drawing KORVANE can open: it may have been cut short.' };
    return Promise.resolve().then(function () {
      return unpacked(fromBase64url(fields.get('kvn') || ''), longest);
    }).then(function (bytes) {
      if (!bytes) return { refused: 'This link holds more than any drawing can be: nothing was put into B:.' };
      return bytes.length ? { name: name, bytes: bytes } : broken;
    }, function () {
      return broken;
    });
  };

  // The name ?open= asks for: nothing, {name}, or {refused}.
  links.askedName = function () {
    var given = new URLSearchParams(location.search).get('open');
    if (given === null || given === '') return null;
    var name = links.drawingName(given);
    return name ? { name: name } : { refused: links.notADrawingName(given) };
  };
})();

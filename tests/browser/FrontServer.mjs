// The page's own origin for the browser tests that run a script: one HTTP server on 127.0.0.1 at a
// free port that passes /play on to a real mindlab-server (the page, its settings, its policy and
// the build), serves the test's scripts at /play/scripts/NAME, and plays the class services as the
// test has them answer, keeping every request it was sent, byte for byte. The desktop app is
// pointed at the same services through its config file, so both builds meet the same answers.
import { createServer, request as forward } from "node:http";
import { readFileSync } from "node:fs";

export const FILTER_KEY = "browser-test-filter-key";

export function filterAnswer(found) {
  return '<?xml version="1.0" encoding="UTF-8"?>\n<rsp stat="ok"><method>webpurify.live.check</method>' +
         `<format>rest</format><found>${found}</found><api_key>${FILTER_KEY}</api_key></rsp>`;
}

// What a class's services say by default: every code is a class, every nickname is clean, and
// every upload is taken.
export function classAnswers({ method, path }) {
  if (path === "/dev/class/register") return { status: 200, type: "application/json", body: '{"success":true,"error":""}' };
  if (path.startsWith("/services/rest/")) return { status: 200, type: "text/xml", body: filterAnswer(0) };
  if (method === "POST") return { status: 200, type: "application/json", body: "{}" };
  return { status: 404, type: "text/plain", body: "There is nothing at this address.\n" };
}

export class FrontServer {
  // scripts: name -> file; answer: ({ method, path, query, body }) -> { status, type, body }.
  constructor(upstream, { scripts = {}, answer = classAnswers } = {}) {
    this.upstream = upstream;
    this.scripts = scripts;
    this.answer = answer;
    this.requests = [];
    this.server = createServer((request, response) => this.handle(request, response));
  }

  url(path = "") { return `http://127.0.0.1:${this.server.address().port}${path}`; }

  start() { return new Promise((resolve) => this.server.listen(0, "127.0.0.1", resolve)); }

  stop() {
    this.server.closeAllConnections();
    return new Promise((resolve) => this.server.close(resolve));
  }

  // The requests sent to the services since the last call, oldest first.
  take() { return this.requests.splice(0); }

  handle(request, response) {
    const { pathname, searchParams } = new URL(request.url, "http://front");
    if (pathname.startsWith("/play/scripts/")) return this.script(pathname.slice("/play/scripts/".length), response);
    if (pathname === "/play" || pathname.startsWith("/play/")) return this.pass(request, response);
    const chunks = [];
    request.on("data", (chunk) => chunks.push(chunk));
    request.on("end", () => {
      const seen = { method: request.method, path: pathname, query: searchParams, body: Buffer.concat(chunks).toString("utf8") };
      this.requests.push(seen);
      const { status, type, body } = this.answer(seen) || classAnswers(seen);
      response.writeHead(status, { "Content-Type": type });
      response.end(body);
    });
  }

  script(name, response) {
    const file = Object.hasOwn(this.scripts, name) ? this.scripts[name] : null;
    if (!file) {
      response.writeHead(404, { "Content-Type": "text/plain" });
      return response.end("no such script\n");
    }
    response.writeHead(200, { "Content-Type": "text/plain; charset=utf-8", "Cache-Control": "no-store" });
    response.end(readFileSync(file));
  }

  pass(request, response) {
    const upstream = new URL(this.upstream);
    const onward = forward({ host: upstream.hostname, port: upstream.port, path: request.url, method: request.method,
                             headers: request.headers }, (answer) => {
      response.writeHead(answer.statusCode, answer.headers);
      answer.pipe(response);
    });
    onward.on("error", () => { response.writeHead(502); response.end(); });
    request.pipe(onward);
  }
}

// What the node tests of the page's modules stand in for the browser
// with: a target of events that can say what listens to it.
export class Target {
  listeners = new Map();
  addEventListener(type, listener) {
    this.listeners.set(type, [...(this.listeners.get(type) ?? []), listener]);
  }
  removeEventListener(type, listener) {
    this.listeners.set(type, (this.listeners.get(type) ?? []).filter((other) => other !== listener));
  }
  dispatch(type, event = {}) {
    for (const listener of this.listeners.get(type) ?? []) listener(event);
  }
  get listening() {
    return [...this.listeners.values()].reduce((total, listeners) => total + listeners.length, 0);
  }
}

// The functions the page's JavaScript (engine/platform/web/page/mindlab.js) gives the program, in
// the import module "mindlab". Texts go as pointer and length of UTF-8 bytes in the program's
// memory; colours as four floats 0..1; a transform as the six numbers of a canvas matrix
// (a b c d e f), already flipped to the canvas's y-down pixels.
#pragma once

#include <cstdint>

#define MINDLAB_IMPORT(name) __attribute__((import_module("mindlab"), import_name(#name)))

extern "C" {

// The canvas: its size in device pixels, and whether the device has a keyboard.
MINDLAB_IMPORT(canvas_width) int mindlab_canvas_width();
MINDLAB_IMPORT(canvas_height) int mindlab_canvas_height();
MINDLAB_IMPORT(has_keyboard) int mindlab_has_keyboard();

// What is on the canvas now, as ARGB words (top row first) into canvas_width * canvas_height words.
MINDLAB_IMPORT(canvas_read) void mindlab_canvas_read(std::uint32_t* argb);
// A picture kept by the page under a file name (the page has no files): screenshots of a script.
MINDLAB_IMPORT(picture_keep)
void mindlab_picture_keep(const char* name, int nameLength, const std::uint32_t* argb, int width, int height);

// Drawing.
MINDLAB_IMPORT(draw_clear) void mindlab_draw_clear(float r, float g, float b);
MINDLAB_IMPORT(draw_clip) void mindlab_draw_clip(int clipped, float x, float y, float width, float height);
MINDLAB_IMPORT(draw_path) void mindlab_draw_path(const float* xy, int points, float r, float g, float b, float a);
MINDLAB_IMPORT(draw_rounded_rect)
void mindlab_draw_rounded_rect(const float* matrix, float x, float y, float width, float height, float radius, float r,
                               float g, float b, float a);
MINDLAB_IMPORT(draw_ellipse)
void mindlab_draw_ellipse(const float* matrix, float cx, float cy, float rx, float ry, float r, float g, float b,
                          float a);
MINDLAB_IMPORT(sprite_upload) void mindlab_sprite_upload(int id, int width, int height, const std::uint32_t* argb);
MINDLAB_IMPORT(draw_sprite)
void mindlab_draw_sprite(int id, const float* matrix, float x, float y, float width, float height, float r, float g,
                         float b, float a);
MINDLAB_IMPORT(draw_text)
void mindlab_draw_text(const float* matrix, const char* text, int length, int bold, int italic, int pixelSize,
                       float r, float g, float b, float a, int outline);
MINDLAB_IMPORT(draw_shadow)
void mindlab_draw_shadow(const float* matrix, float x, float y, float width, float height, float radius, float size,
                         float offsetX, float offsetY, float r, float g, float b, float a, int inset, int soft);
MINDLAB_IMPORT(draw_backdrop)
void mindlab_draw_backdrop(const float* matrix, float x, float y, float width, float height, float radius, float r,
                           float g, float b, float a);

// Text measured by the browser with the shipped fonts loaded as web fonts: width, and the font's
// ascent and descent, in pixels.
MINDLAB_IMPORT(measure_text)
float mindlab_measure_text(const char* text, int length, int bold, int italic, int pixelSize);
MINDLAB_IMPORT(font_ascent) float mindlab_font_ascent(int bold, int italic, int pixelSize);
MINDLAB_IMPORT(font_descent) float mindlab_font_descent(int bold, int italic, int pixelSize);

// Input: the next queued event, or 0 when there is none. kind 1 pointer down, 2 move, 3 up,
// 4 key down, 5 key up, 6 key repeat, 7 text, 8 wheel, 9 focus lost. numbers receives x, y
// (pixels, y down), the event's age in seconds, and a pointer's kind (0 mouse, 1 touch) or the wheel
// steps; text receives a key's name or typed text, with its length returned in numbers[4].
MINDLAB_IMPORT(next_event) int mindlab_next_event(float* numbers, char* text, int capacity);
// Whether an event is queued, or the canvas took a new size, since the last frame took the queue.
MINDLAB_IMPORT(input_waiting) int mindlab_input_waiting();
// A text field took the keyboard focus (wanted 1: its area in pixels, y down, its text, and whether
// all of it is selected) or no text field has it (wanted 0): a touch device raises or lowers its
// on-screen keyboard, whose typing comes back as text and keys.
MINDLAB_IMPORT(want_text_input)
void mindlab_want_text_input(int wanted, float x, float y, float width, float height, const char* text, int length,
                             int allSelected);

// fetch: a request started under an id; its state is polled each frame. state: 0 pending,
// 1 answered (status set), 2 failed (no response; the error text's kind in status: 1 connect,
// 2 timeout, 3 malformed address).
MINDLAB_IMPORT(fetch_start)
void mindlab_fetch_start(int id, int post, const char* url, int urlLength, const char* headers, int headersLength,
                         const char* body, int bodyLength, int timeoutMs);
MINDLAB_IMPORT(fetch_state) int mindlab_fetch_state(int id, int* status, int* bodyLength);
MINDLAB_IMPORT(fetch_take) void mindlab_fetch_take(int id, char* body);
MINDLAB_IMPORT(fetch_cancel) void mindlab_fetch_cancel(int id);

// The browser's storage (localStorage): get copies up to capacity bytes and returns the value's
// whole length, or -1 when the key is missing; set returns 0 when the storage refused (full or
// switched off); remove and clear return 0 when they could not change it.
MINDLAB_IMPORT(storage_get) int mindlab_storage_get(const char* key, int keyLength, char* value, int capacity);
MINDLAB_IMPORT(storage_set)
int mindlab_storage_set(const char* key, int keyLength, const char* value, int valueLength);
MINDLAB_IMPORT(storage_remove) int mindlab_storage_remove(const char* key, int keyLength);
// Removes every key that starts with the prefix.
MINDLAB_IMPORT(storage_clear_prefix) int mindlab_storage_clear_prefix(const char* prefix, int prefixLength);

// Sound through Web Audio.
MINDLAB_IMPORT(audio_play)
void mindlab_audio_play(int voice, const std::int16_t* samples, int count, int sampleRate, float volume, int loop);
MINDLAB_IMPORT(audio_stop) void mindlab_audio_stop(int voice);
MINDLAB_IMPORT(audio_volume) void mindlab_audio_volume(int voice, float volume);
MINDLAB_IMPORT(audio_playing) int mindlab_audio_playing(int voice);

// The rest of the page.
MINDLAB_IMPORT(online) int mindlab_online();
// Seconds the device's local time is ahead of UTC at that moment (seconds since 1970).
MINDLAB_IMPORT(utc_offset_seconds) int mindlab_utc_offset_seconds(double unixSeconds);
MINDLAB_IMPORT(open_link) int mindlab_open_link(const char* url, int length);
}

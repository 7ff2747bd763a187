// Headless backend: see headless_runner.h

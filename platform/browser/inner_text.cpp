// PLACEHOLDER written by the lead; the browser helper replaces this file.

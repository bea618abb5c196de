// Filled in by the store's tests.

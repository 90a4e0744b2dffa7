return {
  VERSION = { major=1, display = "1.2.3" },
}

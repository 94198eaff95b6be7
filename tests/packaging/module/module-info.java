module app {
    requires org.karvo3.util.tovrik;
}
